#pragma once

#include <QtGlobal>

#include <array>

namespace travune {

// Tells a server that trickles a body from a slow or briefly stalled line. Judged each time the
// reader has taken everything that arrived, so a silent line is never judged here (the idle
// limit ends that) and the first burst after a stall is counted before any judgment.
//
// The floor, 512 bytes in the last 10 seconds (about 51 bytes a second), is slower than a
// 2400-baud modem: a real line, however poor, clears it, and the first burst after a stall is at
// least one TCP segment (536 bytes or more). A server sending a byte every second or two is cut
// within about 10 seconds.
class TransferPace
{
public:
    static constexpr qint64 WindowMs = 10'000;
    static constexpr qint64 MinimumBytes = 512;

    // The body began at `startMs` (any steady clock, in milliseconds).
    explicit TransferPace(qint64 startMs);

    void received(qint64 atMs, qint64 bytes);
    // The body has run for a whole window and the last window brought less than the floor.
    bool tooSlow(qint64 nowMs) const;
    // What the last window brought, for the reason given to the user.
    qint64 bytesInWindow(qint64 nowMs) const;

private:
    // The window in one-second slots, so that its memory does not grow with the arrivals.
    static constexpr qint64 SlotMs = 1000;
    static constexpr int Slots = int(WindowMs / SlotMs);

    qint64 m_startMs;
    std::array<qint64, Slots> m_bytes = {};
    std::array<qint64, Slots> m_slotOf = {}; // which second each entry counts; -1: none
};

} // namespace travune
