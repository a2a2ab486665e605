// The CPU board recovery: every step at its speed with the exact bytes the board receives, the
// erase timer, the boot-ID answer, the failures with their texts and letters, the user's abort,
// an image of the wrong size refused before the port, and a whole run on a pseudo-terminal.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZPtyPeer.h"
#include "ZUSBFlashTestSupport.h"

#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/tolmar/ZTolmarCPUBoardRecovery.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <map>

using namespace zusbflash;

namespace
{
const ZUSBBlockTransfer::Plan& c_plan = ZUSBBlockTransfer::C_cpuBoard;
const std::string c_accept{"\x06\x02\x03", 3};
const std::string c_prompt{"Hit any key to stop autoboot: "};
const std::string c_finalTyped{"\r\r\r\r\rrun rcvboot\r"};

struct Letters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};

juce::String literal(int message)
{
    return ZLiteral::ZgetLiteral(message);
}

// The board's answers, one piece per read of the procedure (empty pieces where it reads and
// finds nothing): boot loader and boot ID, the loader's request, the program running, the erase
// done, each block accepted (or the answer given for it), the console prompt.
std::vector<std::string> boardAnswers(const std::map<juce::uint32, std::string>& answers = {},
                                      const std::string& bootID = "\x21\x50")
{
    std::vector<std::string> pieces{"",         std::string("\x0C\x06\x09", 3) + bootID,
                                    "",         std::string("\xBF\x0D\x00\x00", 4),
                                    "\x03\x03", c_accept};
    for (juce::uint32 block = 0; block < c_plan.blockCount; ++block)
    {
        pieces.push_back("");
        const auto answer = answers.find(block);
        pieces.push_back(answer != answers.end() ? answer->second : c_accept);
    }
    pieces.push_back(c_prompt);
    return pieces;
}

class CPUBoardRecovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        proxy.addActionListener(&letters);
        for (unsigned char i = 0; i < 14; ++i)
            program.push_back((unsigned char) (0xA0 + i));
        clock.beforePause = [this](int)
        {
            const auto text = proxy.ZgetUSBStatusText();
            const double progress = proxy.ZgetUSBProgress();
            if (reports.empty() || reports.back().first != text || reports.back().second != progress)
                reports.emplace_back(text, progress);
            if (onPause)
                onPause();
        };
    }
    void TearDown() override { proxy.removeActionListener(&letters); }

    bool run(ZUSBMemoryLink& link, const std::vector<std::string>& pieces)
    {
        for (const auto& piece : pieces)
            link.ZaddPiece(piece.data(), piece.size());
        return ZTolmarCPUBoardRecovery::Zrun(proxy, link, program.data(), (juce::uint32) program.size(), flash.data(),
                                             (juce::uint32) flash.size());
    }
    juce::String sentLetters()
    {
        ztest::pumpMessages(100000);
        return letters.text;
    }
    bool reported(const juce::String& text)
    {
        for (const auto& report : reports)
            if (report.first == text)
                return true;
        return false;
    }

    InstantClock clock;
    ZTolmarDeviceProxy proxy{std::make_unique<ZTolmarDeviceID>()};
    Letters letters;
    Bytes program;
    Bytes flash = flashImage(c_plan, {0, 150, 2047});
    std::vector<std::pair<juce::String, double>> reports;
    std::function<void()> onPause;
};
} // namespace

TEST_F(CPUBoardRecovery, EveryStepGoesOutAtItsSpeed)
{
    ZUSBMemoryLink link;
    // An acceptance wins over an error that arrives before it in the same read.
    ASSERT_TRUE(run(link, boardAnswers({{0, std::string("\x08\x02\x09", 3) + c_accept}})));

    std::string expected("\x07\x01\x06\x40", 4);
    expected.append(program.begin(), program.begin() + 12); // the 2-byte remainder stays
    expected.append("\x02\x50\x20\x03", 4);
    for (juce::uint32 block = 0; block < c_plan.blockCount; ++block)
        expected += blockFrame(c_plan, flash, block);
    expected += c_finalTyped;
    EXPECT_TRUE(std::string(link.sent.begin(), link.sent.end()) == expected);

    std::vector<int> speeds{57600, 115200, 460800};
    for (int block = 100; block < 2048; block += 100)
        speeds.push_back(460800);
    speeds.push_back(57600);
    EXPECT_EQ(link.openedSpeeds, speeds);
    EXPECT_EQ(clock.longPauses(), (std::vector<int>{3000, 1, 1, 1, 3000}));
    EXPECT_FALSE(link.ZisOpen());

    EXPECT_EQ(proxy.ZgetUSBStatusText(), "USB upgrade successful.");
    EXPECT_EQ(proxy.ZgetUSBProgress(), 1.0);
    for (int message : {249, 299, 300, 302, 304, 305, 306})
        EXPECT_TRUE(reported(literal(message))) << message;
    // Progress after the first block is 1/2048; the last block leads to the final boot without 1.0.
    const auto firstBlock = std::find_if(reports.begin(), reports.end(),
                                         [](const auto& r) { return r.first == literal(ZUSB_MSG_SENDING); });
    ASSERT_NE(firstBlock, reports.end());
    EXPECT_EQ(firstBlock->second, 1.0 / 2048);
    const auto finalBoot = std::find_if(reports.begin(), reports.end(),
                                        [](const auto& r) { return r.first == literal(ZUSB_MSG_LOADING_DONE); });
    ASSERT_NE(finalBoot, reports.end());
    EXPECT_EQ(finalBoot->second, 0.0);
    EXPECT_EQ((finalBoot - 1)->second, 2047.0 / 2048);
    const auto letterText = sentLetters();
    EXPECT_TRUE(letterText.endsWith("lm"));
    EXPECT_FALSE(letterText.containsChar('n'));
}

TEST_F(CPUBoardRecovery, FailuresEndWithTheirTexts)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> pieces;
        size_t failOpen; // open number that fails, or none
        juce::String text;
    };
    auto silentAfter = [](size_t count)
    {
        auto pieces = boardAnswers();
        pieces.resize(count);
        return pieces;
    };
    const size_t none = (size_t) -1;
    const Case cases[] = {
        {"boot ID refused", boardAnswers({}, "\x22\x50"), none, literal(301)},
        {"erase refused",
         []
         {
             auto p = boardAnswers();
             p[5] = "\x05\x08\x01";
             return p;
         }(),
         none, literal(484)},
        {"block not verified", boardAnswers({{0, "\x09\x04\x07"}}), none, literal(309)},
        {"block CRC mismatch", boardAnswers({{1, "\x08\x02\x09"}}), none, literal(310)},
        {"no boot loader", silentAfter(1), none, literal(248)},
        {"no recovery loader", silentAfter(3), none, literal(248)},
        {"no block answer", silentAfter(6 + 2 * 5), none, literal(248)},
        {"no console prompt", silentAfter(6 + 2 * 2048), none, literal(248)},
        {"program speed", boardAnswers(), 1, literal(303)},
        {"flash speed", boardAnswers(), 2, literal(303)},
        {"re-open at block 100", boardAnswers(), 3, literal(252)},
        {"console speed", boardAnswers(), 23, literal(303)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FailingOpenLink link;
        link.failAt = c.failOpen;
        letters.text.clear();
        EXPECT_FALSE(run(link, c.pieces));
        EXPECT_EQ(proxy.ZgetUSBStatusText(), c.text);
        EXPECT_EQ(proxy.ZgetUSBProgress(), 0.0);
        EXPECT_TRUE(sentLetters().endsWith("ln"));
        EXPECT_FALSE(link.ZisOpen());
    }
}

TEST_F(CPUBoardRecovery, BootIDIsDecidedOnTwoBytes)
{
    // The answer's second byte comes a read later; a single byte neither passes nor fails.
    auto pieces = boardAnswers({}, "\x20");
    pieces[2] = "\x50";
    ZUSBMemoryLink link;
    EXPECT_TRUE(run(link, pieces));
    EXPECT_TRUE(reported(literal(300)));
}

TEST_F(CPUBoardRecovery, EraseShowsMinutesAndSecondsOnceASecond)
{
    ZUSBMemoryLink link;
    auto pieces = boardAnswers();
    pieces.resize(5); // the board never finishes erasing
    EXPECT_FALSE(run(link, pieces));
    std::vector<juce::String> erase;
    for (const auto& report : reports)
        if (report.first.startsWith(literal(ZUSB_MSG_ERASING)))
            erase.push_back(report.first.substring(literal(ZUSB_MSG_ERASING).length()));
    ASSERT_EQ(erase.size(), 599u); // until the 600 s of the erase run out
    EXPECT_EQ(erase[0], "0:1");
    EXPECT_EQ(erase[59], "1:0");
    EXPECT_EQ(erase[64], "1:5");
    EXPECT_EQ(erase[598], "9:59");
    EXPECT_EQ(proxy.ZgetUSBStatusText(), literal(248));
}

TEST_F(CPUBoardRecovery, TheUserAbortsDuringTheBlocks)
{
    ZUSBMemoryLink link;
    onPause = [this]
    {
        if (proxy.ZgetUSBProgress() >= 10.0 / 2048)
            proxy.ZrequestUSBAbort();
    };
    EXPECT_FALSE(run(link, boardAnswers()));
    EXPECT_EQ(proxy.ZgetUSBStatusText(), literal(247));
    EXPECT_EQ(proxy.ZgetUSBProgress(), 0.0);
    EXPECT_TRUE(sentLetters().endsWith("ln"));
    EXPECT_FALSE(link.ZisOpen());
}

TEST_F(CPUBoardRecovery, AnImageOfTheWrongSizeIsRefusedBeforeThePort)
{
    ztest::LogCapture log;
    proxy.ZsetUSBStatusText("previous");
    for (juce::uint32 length : {c_plan.blockSize * c_plan.blockCount - 1, c_plan.blockSize * 100})
    {
        ZUSBMemoryLink link;
        EXPECT_FALSE(ZTolmarCPUBoardRecovery::Zrun(proxy, link, program.data(), (juce::uint32) program.size(),
                                                   flash.data(), length));
        EXPECT_TRUE(link.openedSpeeds.empty());
    }
    ZUSBMemoryLink link;
    EXPECT_FALSE(ZTolmarCPUBoardRecovery::Zrun(proxy, link, nullptr, 0, flash.data(), (juce::uint32) flash.size()));
    EXPECT_FALSE(proxy.zprocessTolmarUSBDSPFirmwareUpgrade({}, program.data(), (unsigned int) program.size(),
                                                           flash.data(), (unsigned int) flash.size()));
    EXPECT_TRUE(link.openedSpeeds.empty());
    EXPECT_TRUE(
        log.contains("ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade: Invalid firmware data or serial port"));
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "previous");
    EXPECT_EQ(sentLetters(), "");
}

TEST_F(CPUBoardRecovery, AWholeRecoveryOnAPseudoTerminal)
{
    ztest::TempFolder folder;
    ZPtyPeer board;
    ASSERT_TRUE(board.ZisReady());
    clock.realMicros = 500; // time limits in cycles the board can meet
    auto firmware = recoveryFirmware(folder, Z_RECOVERY_TOLMAR_CPU_BOARD, cpuBoardBody(program, flash), board.path());
    ASSERT_NE(firmware, nullptr);
    ASSERT_EQ(firmware->ZgetPartSize(2), c_plan.ZgetImageSize());

    std::vector<ZPtyPeer::Step> script{
        {std::string("\x07\x01\x06", 3), {"\x0C\x06", std::string("\x09\x20", 2), "\x50"}, 10},
        {"\x40", {std::string("\xBF\x0D\x00\x00", 4)}, 0},
        {"\x7E", {"\x03", "\x03"}, 10},
        {"\x02\x50\x20\x03", {c_accept}, 30},
    };
    for (juce::uint32 block = 0; block < c_plan.blockCount; ++block)
        script.push_back({blockFrame(c_plan, flash, block), {c_accept}, 0});
    script.push_back({"", {"boot...\r\nHit 'ENTER' to st", "op autoboot: 2"}, 30});
    script.push_back({c_finalTyped, {}, 0});
    board.Zstart(script);

    EXPECT_TRUE(proxy.zprocessTolmarUSBDSPFirmwareUpgrade(board.path(), firmware->ZgetPartData(1),
                                                          firmware->ZgetPartSize(1), firmware->ZgetPartData(2),
                                                          firmware->ZgetPartSize(2)));
    EXPECT_TRUE(board.ZwaitForScriptEnd(2000));
    const std::string received = board.Zreceived();
    ASSERT_GE(received.size(), c_finalTyped.size());
    EXPECT_EQ(received.substr(received.size() - c_finalTyped.size()), c_finalTyped);
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "USB upgrade successful.");
    EXPECT_EQ(board.ZcountHostOpens(), 0);
    EXPECT_TRUE(sentLetters().endsWith("lm"));
    board.Zstop();
}
