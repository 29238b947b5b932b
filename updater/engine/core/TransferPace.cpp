/*
 * Counts a body's bytes per second in a small ring and calls the body too slow when a full window
 * has passed with too few of them.
 */
#include "core/TransferPace.h"

namespace travune {

TransferPace::TransferPace(qint64 startMs)
    : m_startMs(startMs)
{
    m_slotOf.fill(-1);
}

void TransferPace::received(qint64 atMs, qint64 bytes)
{
    const qint64 slot = (atMs - m_startMs) / SlotMs;
    const auto index = std::size_t(slot % Slots);
    // Second 12 shares index 2 with second 2, so the old count is dropped before new bytes are
    // added.
    if (m_slotOf[index] != slot) {
        m_slotOf[index] = slot;
        m_bytes[index] = 0;
    }
    m_bytes[index] += bytes;
}

qint64 TransferPace::bytesInWindow(qint64 nowMs) const
{
    const qint64 now = (nowMs - m_startMs) / SlotMs;
    qint64 total = 0;
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (m_slotOf[i] >= 0 && m_slotOf[i] > now - Slots && m_slotOf[i] <= now)
            total += m_bytes[i];
    }
    return total;
}

bool TransferPace::tooSlow(qint64 nowMs) const
{
    return nowMs - m_startMs >= WindowMs && bytesInWindow(nowMs) < MinimumBytes;
}

} // namespace travune
