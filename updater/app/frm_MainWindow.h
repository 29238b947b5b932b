#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class TFrameButtons;
class Tform_Message;
class TqvTravune;

namespace travune {
class UpdateFlow;
}

namespace Ui {
class Tform_MainWindow;
}

// The updater's main window: shows the program file and the update page it was started with,
// runs an update check with its component on "&Yükle", shows what the check finds, answers the
// component's questions and, after a complete download, replaces the program file.
class Tform_MainWindow : public QWidget
{
    Q_OBJECT

public:
    // arguments: the command line without the program name; the first two are the program file
    // and the page address, later ones are ignored.
    explicit Tform_MainWindow(const QStringList &arguments, QWidget *parent = nullptr);
    ~Tform_MainWindow() override;

    // The wait window shown while the page is fetched; the caller keeps ownership.
    void setMessageForm(Tform_Message *form) { m_formMessage = form; }

    TqvTravune *qvTravune() const { return m_qvTravune; }
    QString TargetFileName() const { return m_targetFileName; }
    QString InfoUrl() const { return m_infoUrl; }

    QLineEdit *Edit1() const;
    QLineEdit *Edit2() const;
    QLabel *lbl_ProductName() const;
    QLabel *lbl_Author() const;
    QLabel *lbl_email() const;
    QLabel *lbl_YourVersion() const;
    QLabel *lbl_WebVersion() const;
    QLabel *lbl_File() const;
    QProgressBar *ProgressBar() const;
    TFrameButtons *TFrameButtons1() const;

    // The installed version text of TargetFileName, or nothing after telling the user why it
    // could not be read.
    std::optional<QString> GetInstalledVersion();

    // Texts the window shows; tests compare against them.
    static QString updateQuestion(const QString &actualVersion, const QString &newVersion);
    static QString downloadingText(const QString &fileName);

signals:
    // The update is over (installed, refused or given up): the application should end.
    void terminateRequested();

public slots:
    void btn_UpdateClick();
    void btn_ExitClick();

    void qvTravuneBeforeGetInfo(TqvTravune *Sender);
    void qvTravuneAfterGetInfo(TqvTravune *Sender);
    void qvTravuneDownloadError(TqvTravune *Sender);
    void qvTravuneNoUpdateFound(TqvTravune *Sender);
    void qvTravuneUpdateAvailable(TqvTravune *Sender, const QString &ActualVersion,
                                  const QString &NewVersion, bool &CanUpdate);
    void qvTravuneBeforeShowInfo(TqvTravune *Sender, bool &ShowInfo, bool &CheckForUpdate);
    void qvTravuneAfterShowInfo(TqvTravune *Sender, bool CheckForUpdate);
    void qvTravuneGetClientFileName(TqvTravune *Sender, QString &FileName);
    void qvTravuneClientFileExists(TqvTravune *Sender, QString &FileName, bool &Overwrite);
    void qvTravuneBeforeDownload(TqvTravune *Sender, const QString &FileName);
    void qvTravuneDownload(TqvTravune *Sender, qint32 Total, qint32 Downloaded);
    void qvTravuneAfterDownload(TqvTravune *Sender, const QString &FileName);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    void setUpComponent();
    void refuseStart(const QString &message);
    void anchorControls();
    // Closes the boxes a running check has open on this window, as if the user declined them.
    void closeCheckBoxes();

    // A control that keeps its distance from the group box's right (and bottom) edge.
    struct Anchor
    {
        QWidget *widget;
        QRect designGeometry;
        bool bottom;
    };

    std::unique_ptr<Ui::Tform_MainWindow> m_ui;
    std::vector<Anchor> m_anchors;
    QSize m_groupDesignSize;
    TqvTravune *m_qvTravune = nullptr;
    Tform_Message *m_formMessage = nullptr;
    QString m_targetFileName;
    QString m_infoUrl;
    std::unique_ptr<travune::UpdateFlow> m_flow;
};
