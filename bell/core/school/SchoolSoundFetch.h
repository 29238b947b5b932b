#pragma once

#include "core/school/SchoolSchedule.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace bell {

// Fetches the sounds of a verified followed file (the school's or the district's) from the
// folder of its address, one after the other, each checked by its SHA-256 before it is kept
// (SchoolSounds). A sound kept already is not fetched again. Reports by a signal; nothing waits.
class SchoolSoundFetch : public QObject
{
    Q_OBJECT

public:
    SchoolSoundFetch(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~SchoolSoundFetch() override;

    // fileUrl: the schedule file's own address; the sounds are beside it.
    void start(const QUrl &fileUrl, const QList<SchoolSchedule::SoundFile> &sounds,
               const QString &dataFolder);
    bool isRunning() const { return !m_reply.isNull(); }

signals:
    // error empty: every sound is kept. Otherwise why the revision cannot be taken.
    void finished(const QString &error);

private:
    void next();
    void onReadyRead();
    void onFinished();
    void end(const QString &error);

    QNetworkAccessManager &m_network;
    QUrl m_fileUrl;
    QString m_dataFolder;
    QList<SchoolSchedule::SoundFile> m_pending;
    SchoolSchedule::SoundFile m_current;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_received;
    bool m_tooLarge = false;
    qint64 m_total = 0;
};

} // namespace bell
