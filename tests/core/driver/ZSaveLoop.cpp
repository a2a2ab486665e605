// Starts save loops to be killed: "zsaveloop <file>". For each line "link" or "copy" read
// from its input it starts a process that writes its process ID as a line, then saves the
// file with backups over and over (each time the version after the one the file holds;
// with "copy" the previous file is copied aside instead of hard-linked). Once that process
// has been killed and reaped it writes "done". Forking keeps the start of a loop quick.
#include "ZSaveLoopContent.h"

#include <cstdio>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
[[noreturn]] void saveForever(const juce::File& target, bool copy)
{
    ZSafeFile::ZFaults faults;
    faults.noLink = copy;
    ZSafeFile::ZsetFaults(faults);
    int version = zsaveloop::versionOf(target);
    std::printf("%d\n", (int) getpid());
    std::fflush(stdout);
    for (++version;; ++version)
        if (!ZSafeFile::Zwrite(target, zsaveloop::writer(version), true).ok())
            _exit(1);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    const juce::File target(juce::String::fromUTF8(argv[1]));
    char line[64];
    while (std::fgets(line, sizeof(line), stdin) != nullptr)
    {
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0)
            saveForever(target, std::strncmp(line, "copy", 4) == 0);
        int status = 0;
        waitpid(child, &status, 0);
        std::printf("done\n");
        std::fflush(stdout);
    }
    return 0;
}
