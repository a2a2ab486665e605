#pragma once
// DXF drawing output: the shared state of the drawing being written and the entity
// writers with which design objects draw themselves. Every text is written as a line
// feed followed by the text; each entity takes one handle from the caller's counter.
#include <juce_core/juce_core.h>

#include <map>

// juce::Point is a header-only template of the graphics module. Builds without the GUI
// modules take just its header (and the transform header it refers to).
#if JUCE_MODULE_AVAILABLE_juce_graphics
#include <juce_graphics/juce_graphics.h>
#else
namespace juce
{
template <typename ValueType>
class Point;
}
#include <juce_graphics/geometry/juce_AffineTransform.h>
#include <juce_graphics/geometry/juce_Point.h>
#endif

// MTEXT attachment point of a text inside its box.
using ZorvanDXFStringAlignment = int32_t;

enum : int32_t
{
    ZORVAN_DXF_ALIGN_MIDDLE_LEFT = 4,
    ZORVAN_DXF_ALIGN_MIDDLE_CENTRE = 5,
    ZORVAN_DXF_ALIGN_MIDDLE_RIGHT = 6
};

class ZDxfDocWriter
{
public:
    ZDxfDocWriter();
    ~ZDxfDocWriter();

    // One picture of the drawing: a built-in resource by name, or bytes of the caller's own
    // (not owned; they must outlive the drawing). Its handle is its image definition's.
    struct ImageInfo
    {
        juce::String name;
        unsigned int handle = 0;
        const juce::MemoryBlock* data = nullptr;
    };

    // Colour value meaning "no explicit colour" (no group 420 where the writer tests for it).
    static constexpr unsigned int C_noColour = 0xFF000000u;

    // Value writers; false when the stream is null or the write failed.
    static bool ZwriteInt(juce::OutputStream* stream, int value);
    static bool ZwriteFloat(juce::OutputStream* stream, float value);
    static bool ZwriteText(juce::OutputStream* stream, const juce::String& text);
    static bool ZwriteEndsec(juce::OutputStream* stream);
    // Writes an entity gathered in memory to the stream in one write; false when that failed.
    static bool ZflushEntity(juce::OutputStream* target, const juce::MemoryOutputStream& entity);

    // Entity writers; points are in drawing orientation (y up), (x, y) the top-left corner. Each
    // entity goes to the stream in one write; false when the stream is null or the write failed.
    static bool ZwriteLine(juce::OutputStream* stream, unsigned int& handle, juce::Point<int> from, juce::Point<int> to,
                           unsigned int colour);
    static bool ZwriteRectangle(juce::OutputStream* stream, unsigned int& handle, juce::Point<int> position, int width,
                                int height, unsigned short cornerRadius, unsigned int colour);
    // A text over 250 bytes once encoded goes in group 3 pieces before its group 1.
    static bool ZwriteString(juce::OutputStream* stream, unsigned int& handle, const juce::String& text,
                             juce::Point<int> position, int width, int height, float textHeight,
                             ZorvanDXFStringAlignment alignment, unsigned int colour);
    static bool ZwriteFillRectangle(juce::OutputStream* stream, unsigned int& handle, juce::Point<int> position,
                                    int width, int height, unsigned short cornerRadius, unsigned int colour);
    // A filled triangle in the box x..x + width, y - height..y: with tipLeft the tip is at
    // (x, y - height / 2) and the flat side at x + width; otherwise the tip is at the right edge.
    // Ellipses, their fills and triangles write the colour even when it is C_noColour.
    static bool ZwriteFillTriangle(juce::OutputStream* stream, unsigned int& handle, juce::Point<int> position,
                                   int width, int height, bool tipLeft, unsigned int colour);

    // An ELLIPSE entity filling the box at position (top-left) of the size. A box with a side of 0
    // takes its handle and writes nothing (no ellipse has a ratio of 0); the fill likewise.
    static bool ZwriteEllipse(juce::OutputStream* stream, unsigned int& handle, juce::Point<int> position, int width,
                              int height, unsigned int colour);
    // A solid HATCH of the same ellipse whose boundary is the entity with handle boundaryHandle.
    static bool ZwriteFillEllipse(juce::OutputStream* stream, unsigned int& handle, unsigned int boundaryHandle,
                                  juce::Point<int> position, int width, int height, unsigned int colour);

    // Appends a picture to the image list under the next handle; every call adds an entry.
    static ImageInfo* ZaddImage(const juce::String& name, unsigned int& handle);
    // One IMAGE entity for the picture, shrunk to the width (never enlarged), centred across it
    // and hung from the top edge at position; the height is not used. A picture without bytes
    // that decode takes its handle and writes nothing, as its definition is left out too.
    static bool ZwriteImage(juce::OutputStream* stream, unsigned int& handle, juce::Point<int> position, int width,
                            int height, ImageInfo image);

    // Encodes each character as "\U+" and four upper-case hex digits of its low 16 bits.
    static juce::String ZencodeMText(const juce::String& text);

    // Pixel size of the picture's bytes (the entry's own, else the built-in resource of its
    // name); (0, 0) when there are none or they do not decode. Each picture is decoded once
    // per drawing.
    static juce::Point<int> ZgetPictureSize(const ImageInfo& image);
    // The picture's bytes; null (size 0) when there are none.
    static const void* ZgetPictureBytes(const ImageInfo& image, size_t& size);
    // The PNG file name of a picture inside the "_images" folder: the name with ".png", made one
    // plain ASCII path component; a different picture under the same name gets "_2", "_3", ...
    juce::String ZgetPictureFileName(const ImageInfo& image);
    // Forgets the pictures and file names of the last drawing.
    void ZresetPictures();

    // Shared state of the drawing being written.
    juce::String targetFolder;        // folder of the file being written, with its separator
    juce::String targetName;          // the file's name without extension
    juce::Point<int> containerOrigin; // origin of the container whose children are printed
    int nextDocumentX = 50;
    int saveMode = 0;                      // set by the print dialog: 0 all drawings in one file, 1 a file each
    juce::String saveText;                 // kept for the print dialog
    juce::OwnedArray<ImageInfo> imageList; // pictures declared while the entities are written

    static ZDxfDocWriter C_SingletonDXF;
    static bool C_classDXFInitialized;

private:
    struct ZPicture
    {
        juce::MemoryBlock bytes; // a copy: the caller's block may go before the next drawing
        juce::Point<int> pixels;
    };
    // Decoded pictures of this drawing by content hash; names given to picture files (lower
    // case, as file systems may ignore case) with the picture they hold.
    std::multimap<juce::uint64, ZPicture> pictures;
    std::map<juce::String, const ZPicture*> pictureFiles;
    ZPicture& zfindPicture(const void* bytes, size_t size);

    static void zwriteTrueColour(juce::OutputStream* stream, unsigned int colour);
    // A solid HATCH entity up to its edge count, and its closing groups.
    static void zwriteSolidHatchStart(juce::OutputStream* stream, unsigned int& handle, unsigned int colour, int edges,
                                      bool alwaysColour = false);
    // With a boundary handle of 0 or more the hatch names that entity as its boundary (an
    // associative hatch of the two-colour kind, as ellipse fills are written).
    static void zwriteSolidHatchEnd(juce::OutputStream* stream, int boundaryHandle = -1);
    // Centre, major axis end (relative) and axis ratio of the ellipse filling the box.
    static void zwriteEllipseGeometry(juce::OutputStream* stream, juce::Point<int> position, int width, int height);
    // A coordinate pair as two group codes with their whole-number values.
    static void zwritePoint(juce::OutputStream* stream, const char* xCode, int x, const char* yCode, int y);
    // Entity type, handle (then advanced), entity marker and, unless C_noColour, the true colour.
    static void zwriteEntityStart(juce::OutputStream* stream, unsigned int& handle, const char* kind,
                                  unsigned int colour, bool alwaysColour = false);
};
