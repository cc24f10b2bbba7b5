#pragma once
// Where a task's output lives while it is written and how it takes its name.
// The output is written to a hidden ".quorrel-RANDOM.part" beside the target
// (a fixed prefix and 32 random letters and digits, so no user's file has that
// name by chance and the name fits wherever the target does), created
// exclusively (never through a symlink, never over an existing file), locked
// (flock) as long as this object owns it, and renamed into place only when
// complete. Without overwrite an existing file or symlink at the name is kept
// and the output takes "NAME (2).EXT", ...; a name longer than the folder
// allows is shortened, keeping its extension and number.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

struct AVIOContext;

namespace qm::media {

// The file being written: its descriptor, its name and the muxer's I/O over it.
class PartFile {
public:
    PartFile() = default;
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    ~PartFile(); // removes the file unless it was placed

    // Creates the temporary file beside `target` (after removing the ones that
    // ended runs of this user left in that folder).
    bool Create(const std::string& target, std::string* error);
    // A complete copy of the finished file `source` beside `target`, closed
    // and ready for Place: a hard link where the file system makes one, else
    // a copy of its bytes. `source` is never read through a symlink; `stop`
    // set ends a copy early (false, nothing left). `linked` tells which.
    bool CreateCopyOf(const std::string& source, const std::string& target, const std::atomic<bool>* stop,
                      bool* linked, std::string* error);
    // The muxer's output over the descriptor (seekable); owned by this object.
    AVIOContext* Io();
    // Flushes and closes; false with the reason when something was not written.
    bool Close(std::string* error);
    // Renames the closed file to `target` (or the next free name unless
    // `overwrite`); `written` receives the name it got.
    bool Place(const std::string& target, bool overwrite, std::string* written, std::string* error);
    // Closes and deletes the file (a failed or stopped task).
    void Discard();

    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    int m_lockFd = -1; // holds the lock from creation until placed or discarded
    std::string m_path;
    AVIOContext* m_io = nullptr;
    bool m_writeFailed = false;
    int m_writeErrno = 0;

    static int WritePacket(void* opaque, std::uint8_t* buf, int size);
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
    void FreeIo();
    bool Lock(int fd);
    void Unlock();
};

// "NAME (n).EXT" for a path "NAME.EXT" (n >= 2).
std::string NumberedName(const std::string& path, int n);

// "NAME (n).EXT" (n >= 2; n <= 1 the name itself), its NAME cut on a
// character boundary where the whole would be longer than `nameMax` bytes.
std::string FittedName(const std::string& path, int n, std::size_t nameMax);
// The longest file name the folder of `path` takes, in bytes.
std::size_t NameMaxOf(const std::string& path);

// True for a name of the temporary files above.
bool IsPartFileName(const std::string& name);

// Removes, in `folder`, the temporary files of this user that no run holds:
// regular files of exactly that name pattern, unchanged for over a minute,
// whose lock can be taken at once. Returns how many it removed.
int RemoveStaleParts(const std::string& folder);

} // namespace qm::media
