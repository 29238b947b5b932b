#pragma once

#include <QString>

namespace travune::replace {

enum class ReplaceOutcome {
    VerificationFailed, // the download was not installed; nothing on disk changed
    Succeeded,          // the new program file is in place
    Abandoned,          // the user gave up a failing copy; the old program is back in place
};

// What a replacement did, with the text the caller shows the user.
class ReplaceResult
{
public:
    ReplaceResult(ReplaceOutcome outcome, const QString &message, const QString &backupPath = {})
        : m_outcome(outcome)
        , m_message(message)
        , m_backupPath(backupPath)
    {
    }

    ReplaceOutcome outcome() const { return m_outcome; }
    bool succeeded() const { return m_outcome == ReplaceOutcome::Succeeded; }
    QString message() const { return m_message; }
    // Where the old program file now is: its backup after a success, or after an abandoned copy
    // whose backup could not be moved back; empty when no backup is left.
    QString backupPath() const { return m_backupPath; }

private:
    ReplaceOutcome m_outcome;
    QString m_message;
    QString m_backupPath;
};

} // namespace travune::replace
