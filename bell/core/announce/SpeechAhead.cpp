/*
 * Runs one worker over two kinds of work: m_soon, texts asked for one by one, and m_round, the
 * latest round. Requests are stored under m_lock and startWorker() starts the loop unless it is
 * running; work() takes m_soon first and ends when both are empty. Results return as queued calls
 * on the object's own thread, which is why m_problems needs no lock.
 */
#include "core/announce/SpeechAhead.h"

#include "core/announce/SpeechRenderer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

namespace bell {

SpeechAhead::SpeechAhead(QObject *parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

SpeechAhead::~SpeechAhead()
{
    {
        // The lock must be released before waitForDone(): the worker takes it to see m_stopping,
        // and holding it here would deadlock.
        QMutexLocker locker(&m_lock);
        m_stopping = true;
        m_round.reset();
        m_soon.clear();
    }
    // A render already begun ends within seconds; nothing is delivered after this.
    m_pool.waitForDone();
}

void SpeechAhead::setDataFolder(const QString &folder)
{
    QMutexLocker locker(&m_lock);
    m_folder = folder;
}

void SpeechAhead::renderAhead(const QList<SpokenText> &wanted, bool complete)
{
    QMutexLocker locker(&m_lock);
    // A round not yet begun is replaced. One already running was moved out of m_round, so it goes
    // on to its end and this one follows.
    m_round = Round{wanted, complete};
    startWorker();
}

void SpeechAhead::renderSoon(const QString &text)
{
    QMutexLocker locker(&m_lock);
    m_soon.append(text);
    startWorker();
}

QList<SpeechAhead::Problem> SpeechAhead::problems() const
{
    return m_problems;
}

bool SpeechAhead::isBusy() const
{
    QMutexLocker locker(&m_lock);
    return m_working;
}

// Under m_lock.
void SpeechAhead::startWorker()
{
    if (m_working || m_stopping)
        return;
    m_working = true;
    m_pool.start([this] { work(); });
}

void SpeechAhead::work()
{
    for (;;) {
        QString folder;
        std::optional<QString> soon;
        std::optional<Round> round;
        {
            QMutexLocker locker(&m_lock);
            if (m_stopping || (m_soon.isEmpty() && !m_round)) {
                // Finding no work and clearing m_working happen under one lock. A request added
                // later therefore sees false and starts a new worker; none is left lying.
                m_working = false;
                return;
            }
            // Copied for each job, so a changed data folder takes effect with the next job, not
            // within a round.
            folder = m_folder;
            if (!m_soon.isEmpty())
                soon = m_soon.takeFirst();
            else
                round.swap(m_round);
        }
        if (soon) {
            SpeechRenderer renderer(folder);
            QString path;
            const QString error = renderer.render(*soon, path) ? QString() : renderer.errorString();
            deliverSoon(*soon, path, error);
        } else {
            runRound(folder, *round);
        }
    }
}

void SpeechAhead::runRound(const QString &folder, const Round &round)
{
    QList<Problem> problems;
    SpeechRenderer renderer(folder);
    for (const SpokenText &spoken : round.wanted) {
        {
            QMutexLocker locker(&m_lock);
            if (m_stopping)
                return;
            // A text asked for by hand goes first; this round goes on after it.
            while (!m_soon.isEmpty()) {
                const QString soon = m_soon.takeFirst();
                // Rendering is slow, so the lock is let go meanwhile; otherwise the GUI thread
                // would wait in renderSoon() or isBusy().
                locker.unlock();
                SpeechRenderer soonRenderer(folder);
                QString path;
                const QString error =
                    soonRenderer.render(soon, path) ? QString() : soonRenderer.errorString();
                deliverSoon(soon, path, error);
                locker.relock();
            }
        }
        // Looked up before rendering, because render() also returns true for a file it merely
        // found, and rendered() is only for new ones.
        const bool there = QFileInfo(renderer.pathFor(spoken.text)).isFile();
        QString path;
        if (!renderer.render(spoken.text, path))
            problems.append({spoken, renderer.errorString()});
        else if (!there)
            QMetaObject::invokeMethod(
                this, [this, text = spoken.text, path] { emit rendered(text, path); },
                Qt::QueuedConnection);
    }
    if (round.complete)
        prune(folder, round.wanted);
    // The list is replaced and finished() emitted in one call on the object's thread, so a
    // receiver reading problems() sees this round's. Qt drops queued calls whose object is
    // destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, problems] {
            m_problems = problems;
            emit finished();
        },
        Qt::QueuedConnection);
}

void SpeechAhead::deliverSoon(const QString &text, const QString &path, const QString &error)
{
    QMetaObject::invokeMethod(
        this, [this, text, path, error] { emit renderedSoon(text, path, error); },
        Qt::QueuedConnection);
}

void SpeechAhead::prune(const QString &folder, const QList<SpokenText> &wanted)
{
    const SpeechRenderer renderer(folder);
    QSet<QString> kept;
    for (const SpokenText &spoken : wanted)
        kept.insert(QFileInfo(renderer.pathFor(spoken.text)).fileName());
    const QDir renderings(QDir(folder).filePath(SpeechRenderer::FolderName));
    const QDateTime oldest = QDateTime::currentDateTime().addSecs(-qint64(KeptUnaskedHours) * 3600);
    // Only the renderer's own files: recordings kept in a folder below are never touched.
    for (const QFileInfo &file : renderings.entryInfoList({QStringLiteral("*.wav")}, QDir::Files)) {
        // A file goes only when the wanted texts do not name it, it is older than the limit, and
        // its base name has the 64 characters of a SHA-256 in hex.
        if (!kept.contains(file.fileName()) && file.lastModified() < oldest
            && file.completeBaseName().size() == 64)
            QFile::remove(file.filePath());
    }
}

} // namespace bell
