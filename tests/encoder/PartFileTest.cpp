// The file an output is written to before it takes its name, the cleaner of
// ones left behind, and names cut to what a folder takes.
#include "engine/media/OutputFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

namespace {

using qm::media::FittedName;
using qm::media::PartFile;
using qm::media::RemoveStaleParts;

// A name of the cleaner's own pattern: exactly 32 characters between prefix and suffix. The rows
// with 31 and 33 miss it by one.
std::string Ours(char fill) { return ".quorrel-" + std::string(32, fill) + ".part"; }

// Creates a one-byte file whose access and modification times lie ageSeconds in the past.
void Make(const std::string& path, int ageSeconds)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, "x", 1), 1);
    close(fd);
    timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= ageSeconds;
    times[1] = times[0];
    // The times are set last, since writing would move the modification time back to now.
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

bool Exists(const std::string& path)
{
    // lstat looks at a link itself, so a removed symlink is noticed even while its target remains.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

TEST(PartFiles, TheCleanerRemovesOnlyUnlockedOldFilesOfItsOwnName)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString() + "/";
    const int kOld = 3600;
    // name -> removed?
    const struct {
        std::string name;
        bool removed;
    } rows[] = {
        {".holiday.2024-06.part", false},
        {".draft.77777-v2.part", false},
        {".clip.mp4.999999-Ab3dEf.part", false},
        {".quorrel-" + std::string(31, 'a') + ".part", false},
        {".quorrel-" + std::string(33, 'a') + ".part", false},
        {".quorrel-" + std::string(31, 'a') + "-.part", false},
        {Ours('o'), true},     // old, unlocked: left by a run that ended
        {Ours('f'), false},    // fresh: a run may not have locked it yet
        {Ours('l'), false},    // old but locked by a live run
        {Ours('s'), false},    // a symlink to a file
        {Ours('p'), false},    // a named pipe: never waited on
        {Ours('d'), false},    // a folder
    };
    // Files with foreign names are made old and left unlocked too, so only their names can save
    // them. The link, pipe and folder are skipped because creating them below fails if the path is
    // already taken.
    for (const auto& row : rows)
        if (row.name != Ours('f') && row.name != Ours('s') && row.name != Ours('p') && row.name != Ours('d'))
            Make(d + row.name, kOld);
    Make(d + Ours('f'), 0);
    // Old and unlocked like the removable row, so following the link would show up as damage here.
    Make(d + "target", kOld);
    ASSERT_EQ(symlink((d + "target").c_str(), (d + Ours('s')).c_str()), 0);
    // Opening a pipe for reading normally blocks until a writer appears, so a cleaner that did so
    // would hang this test.
    ASSERT_EQ(mkfifo((d + Ours('p')).c_str(), 0600), 0);
    ASSERT_EQ(mkdir((d + Ours('d')).c_str(), 0700), 0);
    // flock locks belong to the open file description, so this one conflicts with a separate open
    // even inside the same process and can stand for another run. Closing it would drop the lock,
    // hence the close after the checks.
    const int held = open((d + Ours('l')).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    RemoveStaleParts(d);
    for (const auto& row : rows)
        EXPECT_EQ(Exists(d + row.name), !row.removed) << row.name;
    EXPECT_TRUE(Exists(d + "target"));
    close(held);
}

TEST(PartFiles, APartFileIsLockedUntilPlacedAndNeverTakenByACleaner)
{
    QTemporaryDir dir;
    const std::string target = dir.path().toStdString() + "/clip.mp4";
    PartFile part;
    std::string error;
    ASSERT_TRUE(part.Create(target, &error)) << error;
    const std::string path = part.Path();
    EXPECT_TRUE(qm::media::IsPartFileName(path.substr(path.find_last_of('/') + 1))) << path;
    EXPECT_EQ(path.substr(0, path.find_last_of('/')), dir.path().toStdString());

    // Even closed and made to look old, it is held until it takes its name.
    ASSERT_TRUE(part.Close(&error)) << error;
    // An hour of age takes away the protection a fresh file has, leaving the lock as the only
    // thing that keeps the cleaner off.
    timeval old[2];
    gettimeofday(&old[0], nullptr);
    old[0].tv_sec -= 3600;
    old[1] = old[0];
    ASSERT_EQ(utimes(path.c_str(), old), 0);
    // Opened while the part name still exists: the descriptor stays with the file after the name
    // is gone, so the same probe can test the lock again after Place.
    const int probe = open(path.c_str(), O_RDONLY);
    ASSERT_GE(probe, 0);
    // LOCK_NB makes a held lock fail at once instead of waiting for its release.
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
    RemoveStaleParts(dir.path().toStdString());
    EXPECT_TRUE(Exists(path));

    std::string written;
    ASSERT_TRUE(part.Place(target, false, &written, &error)) << error;
    EXPECT_EQ(written, target);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0); // released with its placing
    close(probe);
}

TEST(PartFiles, NamesAreCutToTheFolderKeepingExtensionNumberAndWholeCharacters)
{
    const std::string e = "\xC3\xA9";       // two bytes
    const std::string yen = "\xE2\x82\xAC"; // three bytes
    auto times = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    };
    // The limit counts the bytes of the name without its folder, and n = 1 adds no number. For
    // "numbered over", 255 less 4 for ".mp4" and 4 for " (2)" leaves 247 letters. With a limit of
    // 13, ".mp4" leaves 9 bytes, which hold four two-byte characters; the ninth byte would split a
    // fifth. With 10 and ".ts", 7 bytes hold two three-byte characters.
    const struct {
        const char* name;
        std::string path;
        int n;
        std::size_t most;
        std::string fitted;
    } rows[] = {
        {"fits", "/o/clip.mp4", 1, 255, "/o/clip.mp4"},
        {"numbered, fits", "/o/clip.mp4", 3, 255, "/o/clip (3).mp4"},
        {"exactly the limit", "/o/" + std::string(251, 'a') + ".mp4", 1, 255, "/o/" + std::string(251, 'a') + ".mp4"},
        {"one over", "/o/" + std::string(252, 'a') + ".mp4", 1, 255, "/o/" + std::string(251, 'a') + ".mp4"},
        {"numbered over", "/o/" + std::string(251, 'a') + ".mp4", 2, 255, "/o/" + std::string(247, 'a') + " (2).mp4"},
        {"half a two-byte character", "/o/" + times(e, 10) + ".mp4", 1, 13, "/o/" + times(e, 4) + ".mp4"},
        {"a three-byte character", "/o/" + times(yen, 5) + ".ts", 1, 10, "/o/" + times(yen, 2) + ".ts"},
        {"no extension", "/o/" + std::string(20, 'b'), 2, 10, "/o/" + std::string(6, 'b') + " (2)"},
        {"no folder", std::string(20, 'c') + ".mkv", 1, 10, std::string(6, 'c') + ".mkv"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FittedName(row.path, row.n, row.most), row.fitted) << row.name;
}

} // namespace
