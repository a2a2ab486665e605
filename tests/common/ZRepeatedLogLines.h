#pragma once
// Floods of one datagram from several 127.0.0.x senders, and the check of a log line that a flood
// repeats: its first copy as it is, then counted lines (" [repeated N times from SENDER]"), at
// most about one a second per sender.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

namespace ztest
{
// Sends the bytes to 127.0.0.1:port from every sender in turn for ms; the datagrams sent.
inline int floodDatagrams(const juce::StringArray& senders, int port, const void* data, int size, int ms)
{
    std::vector<std::unique_ptr<juce::DatagramSocket>> sockets;
    for (const auto& address : senders)
    {
        sockets.push_back(std::make_unique<juce::DatagramSocket>(false));
        if (!sockets.back()->bindToPort(0, address))
            return 0;
    }
    int sent = 0;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
    {
        for (auto& socket : sockets)
            sent += socket->write("127.0.0.1", port, data, size) > 0;
        if (sent % 64 == 0)
            juce::Thread::sleep(1); // a pace the receive loops keep up with
    }
    return sent;
}

// Checks the log of a flood of copies of line from the senders over a second or more (the held
// counts already written): a verbatim copy, one to three counted lines a sender, and no other
// form of the line. Prints the log's bytes and what one line a copy would have taken; gives the
// copies the log accounts for.
inline juce::int64 expectCountedOncePerSecond(const juce::String& log, const juce::String& line,
                                               const juce::StringArray& senders, const char* family)
{
    const auto lines = juce::StringArray::fromLines(log.trimEnd());
    juce::int64 copies = 0;
    int verbatim = 0, verbatimBytes = 0;
    for (const auto& l : lines)
        if (l.endsWith(line))
        {
            ++verbatim;
            verbatimBytes = l.getNumBytesAsUTF8() + 1;
        }
    EXPECT_GE(verbatim, 1) << family;
    EXPECT_LE(verbatim, senders.size() * 3) << family;
    int counted = 0;
    for (const auto& sender : senders)
    {
        int fromSender = 0;
        for (const auto& l : lines)
            if (l.contains(line + " [repeated ") && l.endsWith(" from " + sender + "]"))
            {
                ++fromSender;
                copies += l.fromLastOccurrenceOf("[repeated ", false, false).getLargeIntValue();
            }
        EXPECT_GE(fromSender, 1) << family << ": " << sender;
        EXPECT_LE(fromSender, 3) << family << ": " << sender << " more than one count line a second";
        counted += fromSender;
    }
    int ofLine = 0;
    for (const auto& l : lines)
        ofLine += l.contains(line);
    EXPECT_EQ(verbatim + counted, ofLine) << family << ": the line only as it is or counted\n" << log;
    copies += verbatim;
    std::cout << family << " garbage flood: " << copies << " copies of the line, log "
              << log.getNumBytesAsUTF8() << " bytes in " << lines.size() << " lines; one line a copy: "
              << copies * verbatimBytes << " bytes\n";
    return copies;
}
} // namespace ztest
