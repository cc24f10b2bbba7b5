// Stand-in for a converter: records the arguments it was started with in
// "<own path>.args" (one per line after a count line), then exits. Tests copy it
// under a converter's name and read the record to see what the launcher passed.

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0)
        return 1;
    const std::string path(self, static_cast<size_t>(n));
    const std::string tmp = path + ".args.part";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f)
        return 1;
    std::fprintf(f, "%d\n", argc - 1);
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    // Renamed into place so a reader never sees half a record.
    return std::rename(tmp.c_str(), (path + ".args").c_str()) == 0 ? 0 : 1;
}
