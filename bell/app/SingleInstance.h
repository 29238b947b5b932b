#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalSocket;

namespace bell {

// One Belvane per data folder: two on the same belvane.db would each write their own settings
// over the other's. The first start on a folder holds a lock named after the folder and listens
// beside it; a later start on the same folder asks the first to show its window and ends.
// Both live in the user's runtime folder, which only the user can enter.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First,       // this is the folder's Belvane; it listens for later starts
        Another,     // another Belvane runs on the folder and has been asked (or not) to show
        Unreachable, // another Belvane holds the folder and does not answer
        Unguarded,   // the lock cannot be made (no runtime folder): run as before
    };

    // folder: the data folder; two names of one folder (a link, "..") are one folder.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // show: whether another Belvane already on the folder is to bring its window forward.
    Claim claim(bool show);

signals:
    // A later start on the same folder asks for the window.
    void showRequested();

private:
    void readRequest(QLocalSocket *socket);

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

} // namespace bell
