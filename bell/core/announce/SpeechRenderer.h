#pragma once

#include <QCoreApplication>
#include <QString>

namespace bell {

// Speaks a text in the offline Turkish voice (espeak-ng, voice "tr") into a WAV file in the data
// folder, anonslar/<SHA-256 of voice and text>.wav, so that what is due plays a file made long
// before: callers render when an event is saved or a schedule arrives, never when it is due. A
// text rendered before is not rendered again. espeak-ng keeps its state in globals, so every
// render in the process takes turns.
class SpeechRenderer
{
    Q_DECLARE_TR_FUNCTIONS(bell::SpeechRenderer)

public:
    static const QString Voice;
    // The folder in the data folder that holds the rendered texts.
    static const QString FolderName;

    explicit SpeechRenderer(const QString &dataFolder);

    // The text's WAV file, rendered now unless it already is; false, with errorString(), for
    // an empty text or when it cannot be spoken or stored.
    bool render(const QString &text, QString &wavPath);
    // Where the text's rendering is kept, whether it exists yet or not.
    QString pathFor(const QString &text) const;
    QString errorString() const;

private:
    QString m_dataFolder;
    QString m_error;
};

} // namespace bell
