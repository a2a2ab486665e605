// The command test window against a loopback device: the bytes sent and received, the role
// colours, the decoded value, the refusal of a second test and a teardown that does not hang.
#include "ZDialogTestSupport.h"

#include <atomic>

#include "../../network/generic/ZGenericTestPeer.h"
#include "app/dialogs/ZConsole3rdPartyTestDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "network/generic/ZGenericDSPService.h"
#include "proxy/ZDSP3rdPartyProxy.h"

using namespace zdialogs;
using zgeneric::Bytes;

namespace
{
Bytes bytesOf(const std::string& text)
{
    // Copies the characters without a terminating null, so the result compares equal to exactly
    // the bytes on the wire.
    return Bytes(text.begin(), text.end());
}

// Ties the service to the test's scope, so it is stopped even when an ASSERT returns early. The
// tests declare it first, which makes it outlive the peer and everything else they create.
struct ThirdPartyService
{
    ThirdPartyService() { Z3rdPartyService::ZstartService(); }
    ~ThirdPartyService() { Z3rdPartyService::ZstopService(); }
};

// "SET 0000\r" writes and "GET\r" reads a value answered as "VAL 0042\r"; the value is at 5, 4 wide.
void commands(ZDSP3rdPartyParameterID& id, int port)
{
    // The setter needs this output argument; its value is not read here.
    bool changed = false;
    id.deviceIP = "127.0.0.34";
    id.ipPort = (juce::uint32) port;
    id.ZsetEndByteType(Z3RDPARTY_END_CR, changed);
    id.valueFormat = Z3RDPARTY_VALUE_DECIMAL_TEXT;
    // The explicit length of 9 leaves out the literal's null. Positions count from 1: "SET " fills
    // 1 to 4, the value 5 to 8 and the CR 9.
    id.writeBinary.replaceAll("SET 0000\r", 9);
    id.writeValueStart = 5;
    id.writeValueLength = 4;
    id.readBinary.replaceAll("GET\r", 4);
    id.readResultRawString = "VAL 0000";
    id.readResultBinary.replaceAll("VAL 0000\r", 9);
    id.readResultValueStart = 5;
    id.readResultValueLength = 4;
    id.displayUnit = "dB";
}

// Dereferences the static pointer unchecked, so the dialog must have been created through
// ZgetInstance before the first call.
ZConsole3rdPartyTestScreen& screen()
{
    return *ZConsole3rdPartyTestDialog::C_3rdPartyScreen;
}

// Keeps the message loop running while it waits; false means the test was still running after 5
// seconds.
bool finished(ZConsole3rdPartyTestScreen& s)
{
    return ztest::ZpumpUntil([&] { return !s.ZisTestRunning(); }, 5000);
}
} // namespace

TEST(ThirdPartyTestDialog, WriteAndReadTestsShowTheExchangeInTheWindow)
{
    ThirdPartyService service;
    zgeneric::TCPPeer peer("127.0.0.34");
    ASSERT_TRUE(peer.ok);
    // Only the exact read command gets a value; anything else, such as the write command, is
    // answered with OK.
    peer.reply = [](const Bytes& got) { return got == bytesOf("GET\r") ? bytesOf("VAL 0042\r") : bytesOf("OK\r"); };
    ZDSP3rdPartyParameterID id;
    commands(id, peer.port);

    auto* dialog = ZConsole3rdPartyTestDialog::ZgetInstance();
    screen().ZactivateScreen(&id, false);
    ASSERT_NE(show(*dialog, 0, false), nullptr);
    ASSERT_TRUE(finished(screen()));
    juce::Colour colour;
    juce::MemoryBlock sent, reply;
    juce::int32 connection = 0;
    ZDSP3rdPartyTestProcessor::ZreadResults(id, sent, reply, connection);
    EXPECT_EQ(sent.toString(), "SET 0000\r");
    EXPECT_EQ(screen().ZgetStatusText(reply, colour), "Reply received");
    EXPECT_EQ(colour, juce::Colours::red);

    // The window shows the sent bytes: "S" (0x53) in the first cell, the value cell (5) in the
    // data colour, the end byte (9) in the framing colour, the first cell unfilled.
    ztest::ZpumpFor(1100);
    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen());
    const int t = screen().topOffset;
    // Cells are 30 pixels wide from x = 180, so position 5 starts at 180 + 4 * 30 = 300. The 14
    // steps over the character row, and the 2 moves inside the cell's edge.
    ztest::ZexpectPixel(image, {180 + 4 * 30 + 2, t + 45 + 14 + 2}, ZGUIConstant::C_3rdPartyDataColour, 3, "value");
    ztest::ZexpectPixel(image, {180 + 8 * 30 + 2, t + 45 + 14 + 2}, ZGUIConstant::C_3rdPartyStartByteColour, 3,
                        "end byte");
    ztest::ZexpectPixel(image, {180 + 2, t + 45 + 14 + 2}, ZGUIConstant::C_dialogScreenBackgroundColour, 3, "plain");
    EXPECT_GT(ztest::ZcountPixels(image, {180, t + 45, 30, 14}, [](juce::Colour c)
                                  { return c.getRed() > 150 && c.getGreen() < 90; }),
              0)
        << "the character row shows S in red";

    // A read test decodes the reply with the unit.
    screen().ZactivateScreen(&id, true);
    ASSERT_TRUE(finished(screen()));
    ZDSP3rdPartyTestProcessor::ZreadResults(id, sent, reply, connection);
    EXPECT_EQ(sent.toString(), "GET\r");
    // Positions 5 to 8 of "VAL 0042\r" hold "0042"; as decimal text it loses its leading zeros,
    // and the unit follows directly.
    EXPECT_EQ(screen().ZgetStatusText(reply, colour), "Read back data value is : 42dB");
    EXPECT_EQ(colour, juce::Colours::black);

    ztest::ZUser user;
    user.ZclickCentre(dialog->okButton);
    EXPECT_TRUE(closed(*dialog));
}

TEST(ThirdPartyTestDialog, StatusAndColoursFollowTheRules)
{
    // The screen's state is set by hand and ZactivateScreen is never called, so no test starts and
    // port 1 is not contacted.
    ZConsole3rdPartyTestScreen s;
    ZDSP3rdPartyParameterID id;
    commands(id, 1);
    bool changed = false;
    id.ZsetStartByteType(Z3RDPARTY_START_CUSTOM, changed);
    id.ZsetEndByteType(Z3RDPARTY_END_CR, changed);
    id.checksumType = Z3RDPARTY_CHECKSUM_PRINTABLE;
    s.parameter = &id;
    s.startBytePresent = s.endBytePresent = s.checksumPresent = true;
    s.checksumKind = Z3RDPARTY_CHECKSUM_PRINTABLE;
    const auto frame = ZGUIConstant::C_3rdPartyStartByteColour, sum = ZGUIConstant::C_3rdPartyCheckSumColour;
    struct Case
    {
        int p, n;
        juce::Colour expected;
    };
    // Position 5 of 6 is the byte just before the end byte. The value also starts at 5 in these
    // commands, yet the checksum colour is expected. With a single byte, first and last coincide
    // and the framing colour applies.
    for (const Case& c : {Case{1, 6, frame}, Case{6, 6, frame}, Case{5, 6, sum}, Case{3, 6, juce::Colour()},
                          Case{1, 1, frame}})
        EXPECT_EQ(s.ZgetByteColour(c.p, c.n, false), c.expected) << c.p << " of " << c.n;

    juce::Colour colour;
    s.readTest = true;
    EXPECT_EQ(s.ZgetStatusText({}, colour), "No reply message detected yet ... ");
    // A block of nothing but zero bytes counts as no reply, just like an empty one.
    EXPECT_EQ(s.ZgetStatusText(juce::MemoryBlock(100, true), colour), "No reply message detected yet ... ");
    // Four bytes end before the value's start at position 5, so there is nothing to decode.
    EXPECT_EQ(s.ZgetStatusText(juce::MemoryBlock("junk", 4), colour), "Error: Cannot interpret reply value.");
    // The parameter is declared after the screen and is destroyed first; clearing the pointer
    // keeps the screen from holding a dangling one.
    s.parameter = nullptr;
}

TEST(ThirdPartyTestDialog, ASecondTestWaitsAndTeardownIsBounded)
{
    ThirdPartyService service;
    zgeneric::TCPPeer peer("127.0.0.34");
    ASSERT_TRUE(peer.ok);
    // The peer holds its lock while it answers: the test waits on its own flag, not on the peer.
    std::atomic<bool> asked{false};
    peer.reply = [&asked](const Bytes&)
    {
        asked = true;
        // Holds back the answer long enough for the second start and the teardown to happen while
        // the first test is still waiting.
        juce::Thread::sleep(1500);
        return bytesOf("OK\r");
    };
    ZDSP3rdPartyParameterID id;
    commands(id, peer.port);
    // Held by pointer so that the destruction can be triggered and timed below.
    auto s = std::make_unique<ZConsole3rdPartyTestScreen>();
    s->ZactivateScreen(&id, false);
    // Once the peer has been asked, the exchange is known to be under way, not merely scheduled.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return asked.load(); }, 3000));
    ASSERT_TRUE(s->ZisTestRunning());
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "Previous network test running");
        s->ZactivateScreen(&id, true);
    }
    EXPECT_TRUE(s->ZisTestRunning()); // the first test goes on
    const auto start = juce::Time::getMillisecondCounter();
    s.reset();
    // Unsigned subtraction gives the right elapsed time even if the millisecond counter wraps in
    // between.
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, (juce::uint32) ZConsole3rdPartyTestScreen::C_stopTimeoutMs);
}
