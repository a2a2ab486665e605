// Build step: zips a folder into an archive (the spreadsheet templates among the resources).
#include "core/ZZipFolder.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: zzipfolder <folder> <archive>\n");
        return 2;
    }
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    const juce::File archive = juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]);
    // juce::FileOutputStream starts at the end of an existing file, so an old archive must go
    // first or the new one would be appended.
    archive.deleteFile();
    bool ok = false;
    {
        juce::FileOutputStream out(archive);
        ok = out.openedOk() && ZzipFolder(folder, out);
        // Buffered bytes may be written only now, so the status is read after the flush to catch a
        // late write error.
        out.flush();
        ok = ok && out.getStatus().wasOk();
    }
    if (!ok)
    {
        archive.deleteFile();
        std::fprintf(stderr, "zzipfolder: cannot pack %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
