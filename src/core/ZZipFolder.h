#pragma once
// Packs every file below a folder into one ZIP archive, each under its path relative to the
// folder with "/" separators, "[Content_Types].xml" first and the rest in path order, so the
// same files always give the same entry order. Header-only: the build's own packing tool uses
// it before any library of the program exists.
#include <juce_core/juce_core.h>

#include <algorithm>

inline bool ZzipFolder(const juce::File& folder, juce::OutputStream& out, int compressionLevel = 9)
{
    if (!folder.isDirectory())
        return false;
    juce::Array<juce::File> files = folder.findChildFiles(juce::File::findFiles, true, "*");
    juce::StringArray paths;
    for (const auto& file : files)
        paths.add(file.getRelativePathFrom(folder).replaceCharacter('\\', '/'));
    std::vector<int> order((size_t) files.size());
    for (int i = 0; i < files.size(); ++i)
        order[(size_t) i] = i;
    auto key = [&paths](int i) { return std::make_pair(paths[i] != "[Content_Types].xml", paths[i]); };
    std::sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });

    juce::ZipFile::Builder builder;
    for (int i : order)
        builder.addFile(files[i], compressionLevel, paths[i]);
    return builder.writeToStream(out, nullptr);
}
