#pragma once

#include "core/announce/SpokenTexts.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <optional>

namespace bell {

// Renders spoken texts ahead, on a worker thread of its own: espeak-ng takes about a tenth of a
// second a character, which must never hold up a bell's tick or the speaker's feed on the GUI
// thread. A round renders what the day will say (each text once, those rendered before kept
// as they are) and then prunes the renderings nothing asks for any more; a text asked for by
// hand goes before the rest of a round. Rounds asked for while one runs are merged into the
// latest. Its signals come on the thread it lives on.
class SpeechAhead : public QObject
{
    Q_OBJECT

public:
    // A text that could not be rendered, and why (Turkish).
    struct Problem
    {
        SpokenText spoken;
        QString why;
    };

    // A rendering nothing asks for is removed once it is older than this: a text spoken by
    // hand, or one an edit has just replaced, stays for the rest of its day.
    static constexpr int KeptUnaskedHours = 24;

    explicit SpeechAhead(QObject *parent = nullptr);
    ~SpeechAhead() override;

    void setDataFolder(const QString &folder);
    // Renders the texts in order. With complete, wanted is everything the day needs, and the
    // folder is pruned to it afterwards; without it (the events could not be read) nothing is
    // removed.
    void renderAhead(const QList<SpokenText> &wanted, bool complete = true);
    // Renders one text before the rest of a round; renderedSoon() answers.
    void renderSoon(const QString &text);
    // The texts the last finished round could not render.
    QList<Problem> problems() const;
    bool isBusy() const;

signals:
    // A text was rendered now, by a round (not one found rendered already).
    void rendered(const QString &text, const QString &path);
    // A round has ended: problems() are its.
    void finished();
    // A text asked for by renderSoon(): its file, or the reason it has none.
    void renderedSoon(const QString &text, const QString &path, const QString &error);

private:
    struct Round
    {
        QList<SpokenText> wanted;
        bool complete = true;
    };

    void startWorker();
    // On the worker thread.
    void work();
    void runRound(const QString &folder, const Round &round);
    // Signals are emitted on the GUI thread, where their receivers live.
    void deliverSoon(const QString &text, const QString &path, const QString &error);
    static void prune(const QString &folder, const QList<SpokenText> &wanted);

    QThreadPool m_pool;
    mutable QMutex m_lock;
    // Under m_lock.
    QString m_folder;
    std::optional<Round> m_round;
    QStringList m_soon;
    bool m_working = false;
    bool m_stopping = false;
    // On the GUI thread.
    QList<Problem> m_problems;
};

} // namespace bell
