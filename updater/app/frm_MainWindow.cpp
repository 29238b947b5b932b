/*
 * Connects the update component, the update flow and the controls of the updater's window.
 * Start-up checks the two arguments and reads the installed version; if that fails, the window
 * closes itself as soon as the message loop runs. A click on the update button starts the flow;
 * the component then reports through signals, and the slots here either fill the controls or pass
 * the decision to the flow. The flow in turn comes back through its callbacks for each box, the
 * progress reset and the end of the program. Closing also goes through the flow, since a check may
 * still be running.
 */
#include "frm_MainWindow.h"
#include "ui_frm_MainWindow.h"

#include "core/qvTravune.h"
#include "flow/UpdateFlow.h"
#include "ui/Messages.h"
#include "ui/OrjFrameKV.h"
#include "ui/frm_Message.h"
#include "versioninfo/VersionReader.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QStyle>

namespace {

// The frame's button lefts on this window, as designed on its 452 pixel width.
constexpr int FrameDesignWidth = 452;
constexpr int UpdateButtonLeft = 241;
constexpr int ExitButtonLeft = 328;
constexpr int HelpButtonLeft = 415;

} // namespace

Tform_MainWindow::Tform_MainWindow(const QStringList &arguments, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Tform_MainWindow>())
{
    // Has to come first: the fixed size, the anchors and the button frame below all rely on the
    // controls and the designed geometry it creates.
    m_ui->setupUi(this);
    // A fixed border and a title bar without buttons: "&Kapat" (or Esc) closes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    setWindowTitle(travune::applicationTitle());
    anchorControls();

    TFrameButtons *frame = m_ui->TFrameButtons1;
    frame->setButtonLefts(FrameDesignWidth, UpdateButtonLeft, ExitButtonLeft, HelpButtonLeft);
    frame->BtnKaydet()->setText(tr("&Yükle"));
    frame->BtnKaydet()->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    frame->BtnVazgec()->setText(tr("&Kapat"));
    connect(frame->BtnKaydet(), &QPushButton::clicked, this, &Tform_MainWindow::btn_UpdateClick);
    connect(frame->BtnVazgec(), &QPushButton::clicked, this, &Tform_MainWindow::btn_ExitClick);

    // Owned by this window as its child. Children are deleted after the window's own members, so
    // m_flow is gone before the component it refers to.
    m_qvTravune = new TqvTravune(this);
    setUpComponent();
    // The callbacks are given by position: question, copy warning, error, message, closing of open
    // boxes, file replaced, end of the updater. Several have the same signature, so two swapped
    // entries would still compile.
    m_flow = std::make_unique<travune::UpdateFlow>(
        *m_qvTravune, travune::UpdateFlow::Callbacks{
                          [this](const QString &actual, const QString &newer) {
                              // Closing the box through its title bar declines, as "&Hayır" does.
                              return travune::askYesNo(updateQuestion(actual, newer), this)
                                     == travune::MessageAnswer::Yes;
                          },
                          [this] {
                              // Closing the warning through its title bar retries, as "&Tekrar
                              // Dene" does.
                              return travune::askAbortRetry(
                                         travune::replace::ProgramReplacer::copyFailedWarning(),
                                         this)
                                             == travune::MessageAnswer::Abort
                                         ? travune::replace::CopyFailureAnswer::Abort
                                         : travune::replace::CopyFailureAnswer::Retry;
                          },
                          [this](const QString &text) { travune::showError(text, this); },
                          [this](const QString &text) { travune::showMessage(text, this); },
                          [this] { closeCheckBoxes(); },
                          [this] { m_ui->ProgressBar->setValue(0); },
                          [this] { emit terminateRequested(); },
                      });

    // Comes last because it hands the target file to m_flow and the product information to the
    // component, and both must exist by then.
    FormCreate(arguments);
}

// Defined here and not in the header, where Ui::Tform_MainWindow and UpdateFlow are only declared:
// deleting them through unique_ptr needs the complete types.
Tform_MainWindow::~Tform_MainWindow() = default;

void Tform_MainWindow::setUpComponent()
{
    // The values the updater was designed with; start-up replaces the product information.
    TqvTravune *c = m_qvTravune;
    c->ProductInfo().SetVersion(QStringLiteral("0.9"));
    c->InfoCaption().SetOkButton(tr("&Tamam"));
    c->InfoCaption().SetCancelButton(tr("&Vazgeç"));
    c->InfoCaption().SetCheckForUpdate(tr("Gelecekte de yeni sürüm kontrolü yap"));
    // Never launch the download: it replaces the program file instead.
    c->SetOptions(TqvUpdateOptions(uoTerminate) | uoOverwrite);

    // Several of these signals carry bool& or QString& arguments through which the slot answers.
    // The connections must therefore stay direct, so that the answer is written before the
    // emitting call goes on. The slots use m_flow, which is made after this method, so no check
    // may start before the constructor is done.
    connect(c, &TqvTravune::OnBeforeGetInfo, this, &Tform_MainWindow::qvTravuneBeforeGetInfo);
    connect(c, &TqvTravune::OnAfterGetInfo, this, &Tform_MainWindow::qvTravuneAfterGetInfo);
    connect(c, &TqvTravune::OnDownloadError, this, &Tform_MainWindow::qvTravuneDownloadError);
    connect(c, &TqvTravune::OnNoUpdateFound, this, &Tform_MainWindow::qvTravuneNoUpdateFound);
    connect(c, &TqvTravune::OnUpdateAvailable, this, &Tform_MainWindow::qvTravuneUpdateAvailable);
    connect(c, &TqvTravune::OnBeforeShowInfo, this, &Tform_MainWindow::qvTravuneBeforeShowInfo);
    connect(c, &TqvTravune::OnAfterShowInfo, this, &Tform_MainWindow::qvTravuneAfterShowInfo);
    connect(c, &TqvTravune::OnGetClientFileName, this,
            &Tform_MainWindow::qvTravuneGetClientFileName);
    connect(c, &TqvTravune::OnClientFileExists, this, &Tform_MainWindow::qvTravuneClientFileExists);
    connect(c, &TqvTravune::OnBeforeDownload, this, &Tform_MainWindow::qvTravuneBeforeDownload);
    connect(c, &TqvTravune::OnDownload, this, &Tform_MainWindow::qvTravuneDownload);
    connect(c, &TqvTravune::OnAfterDownload, this, &Tform_MainWindow::qvTravuneAfterDownload);
}

void Tform_MainWindow::anchorControls()
{
    // The edits keep their right margin, the bevel and the progress bar their right and bottom
    // margins, when the group box changes size.
    m_groupDesignSize = m_ui->grp_ComponentUpdate->size();
    // The flag says whether the control also moves down with the bottom edge. The geometries are
    // the designed ones, so this list has to be made before the group box is first resized.
    m_anchors = {
        {m_ui->Edit1, m_ui->Edit1->geometry(), false},
        {m_ui->Edit2, m_ui->Edit2->geometry(), false},
        {m_ui->Bevel, m_ui->Bevel->geometry(), true},
        {m_ui->ProgressBar, m_ui->ProgressBar->geometry(), true},
    };
    m_ui->grp_ComponentUpdate->installEventFilter(this);
}

bool Tform_MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Works from the designed geometry and not from the current one, so repeated resizing adds up
    // no error. If the group box is 10 pixels wider and 5 taller than designed, Edit1 becomes 10
    // wider, while the progress bar becomes 10 wider and moves 5 down at unchanged height. A
    // smaller box gives negative differences and works the same way.
    if (watched == m_ui->grp_ComponentUpdate && event->type() == QEvent::Resize) {
        const QSize now = m_ui->grp_ComponentUpdate->size();
        const int dw = now.width() - m_groupDesignSize.width();
        const int dh = now.height() - m_groupDesignSize.height();
        for (const Anchor &anchor : m_anchors) {
            QRect g = anchor.designGeometry;
            g.setWidth(g.width() + dw);
            if (anchor.bottom)
                g.moveTop(g.top() + dh);
            anchor.widget->setGeometry(g);
        }
    }
    // The event is only observed: it goes on to the group box as usual.
    return QWidget::eventFilter(watched, event);
}

void Tform_MainWindow::FormCreate(const QStringList &arguments)
{
    // value() gives an empty string for a missing argument, so the test below covers both too few
    // and empty arguments.
    m_targetFileName = arguments.value(0);
    m_infoUrl = arguments.value(1);
    if (m_targetFileName.isEmpty() || m_infoUrl.isEmpty()) {
        refuseStart(tr("Bu programı doğrudan çalıştıramazsınız."));
        return;
    }
    // A folder of that name counts as missing.
    if (!QFileInfo(m_targetFileName).isFile()) {
        refuseStart(tr("Güncellenecek dosya bulunamadı. Yanlış parametre."));
        return;
    }
    // Needs m_targetFileName. An empty result has already been explained to the user, so only the
    // closing is left to do.
    const std::optional<QString> installed = GetInstalledVersion();
    if (!installed) {
        // Queued because main() shows the window and connects terminateRequested only after the
        // constructor: a direct close would be undone by show(), and its signal would reach
        // nobody.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Reached only when all checks have passed. From here on the real version, format and address
    // replace the designed "0.9".
    m_flow->setTargetFile(m_targetFileName);
    m_ui->Edit1->setText(m_targetFileName);
    m_ui->Edit2->setText(m_infoUrl);
    m_qvTravune->ProductInfo().SetVersionFormat(vfString);
    m_qvTravune->ProductInfo().SetVersion(*installed);
    m_qvTravune->ProductInfo().SetURL(m_infoUrl);
}

void Tform_MainWindow::refuseStart(const QString &message)
{
    // Shown without a parent, since the window itself is not visible yet. The call comes from
    // within the constructor.
    travune::showMessage(message);
    // Queued: the window closes once the message loop runs, and the program ends with it.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

std::optional<QString> Tform_MainWindow::GetInstalledVersion()
{
    // Reads the version out of the program file itself on each call; nothing is cached. On failure
    // the reader's own reason follows on a second line of the message.
    const travune::versioninfo::VersionResult result =
        travune::versioninfo::VersionReader::readFile(m_targetFileName);
    if (!result.ok()) {
        travune::showMessage(tr("Güncellenecek dosyanın sürüm bilgisi okunamadı.")
                             + QLatin1Char('\n') + result.errorString());
        return std::nullopt;
    }
    return result.version().installedVersionText();
}

QString Tform_MainWindow::updateQuestion(const QString &actualVersion, const QString &newVersion)
{
    // Both versions go in with one arg() call. With two chained calls, a "%2" inside the first
    // text would be taken for the second placeholder.
    return tr("Siz %1 sürümünü kullanıyorsunuz, internette %2 sürümü yüklü.")
               .arg(actualVersion, newVersion)
           + QStringLiteral("\r\n") + tr("Programı güncellemek istiyor musunuz?");
}

QString Tform_MainWindow::downloadingText(const QString &fileName)
{
    // The name after the last folder or drive separator, of either platform.
    qsizetype cut = -1;
    // The rightmost separator of any kind wins. In "C:\gecici/tool.exe" they stand at 2, 1 and 9,
    // so the cut is 9 and "tool.exe" remains. Without a separator the cut stays -1 and the whole
    // name is kept; a name that ends in a separator gives an empty text.
    for (const QChar separator : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('/')})
        cut = std::max(cut, fileName.lastIndexOf(separator));
    return tr("%1 dosyası yükleniyor").arg(fileName.mid(cut + 1));
}

// This and the following accessors lend out controls that belong to the window; callers must not
// delete them or use them after it is gone.
QLineEdit *Tform_MainWindow::Edit1() const
{
    return m_ui->Edit1;
}
QLineEdit *Tform_MainWindow::Edit2() const
{
    return m_ui->Edit2;
}
QLabel *Tform_MainWindow::lbl_ProductName() const
{
    return m_ui->lbl_ProductName;
}
QLabel *Tform_MainWindow::lbl_Author() const
{
    return m_ui->lbl_Author;
}
QLabel *Tform_MainWindow::lbl_email() const
{
    return m_ui->lbl_email;
}
QLabel *Tform_MainWindow::lbl_YourVersion() const
{
    return m_ui->lbl_YourVersion;
}
QLabel *Tform_MainWindow::lbl_WebVersion() const
{
    return m_ui->lbl_WebVersion;
}
QLabel *Tform_MainWindow::lbl_File() const
{
    return m_ui->lbl_File;
}
QProgressBar *Tform_MainWindow::ProgressBar() const
{
    return m_ui->ProgressBar;
}
TFrameButtons *Tform_MainWindow::TFrameButtons1() const
{
    return m_ui->TFrameButtons1;
}

void Tform_MainWindow::btn_UpdateClick()
{
    // No result is read here: what happens during the check arrives through the component's
    // signals and the flow's callbacks.
    m_flow->run();
}

void Tform_MainWindow::btn_ExitClick()
{
    // Goes through closeEvent(), as a stop signal does in main(), so that the flow is asked before
    // the window disappears.
    close();
}

void Tform_MainWindow::closeEvent(QCloseEvent *event)
{
    // The wait window must not keep the application alive once the main window is gone.
    if (m_formMessage)
        m_formMessage->hide();
    // The flow decides, because it knows whether a check is running. With CloseNow nothing else
    // will end the program, so the signal is sent here. With CloseAndWindUp the window goes at
    // once, but the end is left to the flow's last callback, after the check has wound down;
    // sending the signal here too would end the program too early.
    switch (m_flow->requestClose()) {
    case travune::UpdateFlow::CloseAnswer::CloseNow:
        QWidget::closeEvent(event);
        emit terminateRequested();
        return;
    case travune::UpdateFlow::CloseAnswer::StayOpen:
        // Without ignore() the window would close although the flow wants it to stay.
        event->ignore();
        return;
    case travune::UpdateFlow::CloseAnswer::CloseAndWindUp:
        QWidget::closeEvent(event);
        return;
    }
}

void Tform_MainWindow::closeCheckBoxes()
{
    // Only the boxes the check opened on this window; other windows of the application stay.
    for (auto *box : findChildren<travune::MessageDialog *>(Qt::FindDirectChildrenOnly)) {
        // Boxes that are no longer on screen are skipped; rejecting a visible one ends it as a
        // cancelled dialog does.
        if (box->isVisible())
            box->reject();
    }
}

void Tform_MainWindow::qvTravuneBeforeGetInfo(TqvTravune *)
{
    // The wait window is optional: the pointer is null until setMessageForm() is called, which
    // main() does after making this window.
    if (m_formMessage)
        m_formMessage->showMessage(tr("Yeni sürüm kontrol ediliyor"));
}

void Tform_MainWindow::qvTravuneAfterGetInfo(TqvTravune *Sender)
{
    m_ui->lbl_ProductName->setText(Sender->WebProductName());
    m_ui->lbl_Author->setText(Sender->WebAuthor());
    m_ui->lbl_email->setText(Sender->WebEmail());
    // The installed version comes from ProductInfo(), where FormCreate() put it; the other labels
    // show what the page said.
    m_ui->lbl_YourVersion->setText(Sender->ProductInfo().Version());
    m_ui->lbl_WebVersion->setText(Sender->WebVersion());
    if (m_formMessage)
        m_formMessage->hide();
}

void Tform_MainWindow::qvTravuneDownloadError(TqvTravune *Sender)
{
    m_flow->downloadError(Sender->ErrorString());
}

void Tform_MainWindow::qvTravuneNoUpdateFound(TqvTravune *)
{
    m_flow->noUpdateFound();
}

void Tform_MainWindow::qvTravuneUpdateAvailable(TqvTravune *, const QString &ActualVersion,
                                                const QString &NewVersion, bool &CanUpdate)
{
    // The component reads CanUpdate when this slot returns, so the call has to last until the
    // question is answered.
    CanUpdate = m_flow->confirmUpdate(ActualVersion, NewVersion);
}

void Tform_MainWindow::qvTravuneBeforeShowInfo(TqvTravune *, bool &ShowInfo, bool &)
{
    // Lets the component show its information form. The second flag is left as the component
    // passed it.
    ShowInfo = true;
}

void Tform_MainWindow::qvTravuneAfterShowInfo(TqvTravune *, bool) {}

// Left empty, so the component keeps the file name it proposed.
void Tform_MainWindow::qvTravuneGetClientFileName(TqvTravune *, QString &) {}

void Tform_MainWindow::qvTravuneClientFileExists(TqvTravune *, QString &, bool &Overwrite)
{
    // A download left by an earlier run is always replaced.
    Overwrite = true;
}

void Tform_MainWindow::qvTravuneBeforeDownload(TqvTravune *, const QString &FileName)
{
    m_ui->lbl_File->setText(downloadingText(FileName));
}

void Tform_MainWindow::qvTravuneDownload(TqvTravune *, qint32 Total, qint32 Downloaded)
{
    // The maximum must be set before the value, because QProgressBar ignores a value outside its
    // range: with a range still at 0 to 100, a report of 65536 out of 300000 bytes would not show.
    // If minimum and maximum are both 0, the bar shows a busy indicator instead of a share.
    m_ui->ProgressBar->setMaximum(Total);
    m_ui->ProgressBar->setValue(Downloaded);
}

void Tform_MainWindow::qvTravuneAfterDownload(TqvTravune *Sender, const QString &FileName)
{
    // The page's version goes along so that the flow can compare it with the version inside the
    // file: a page that offers 1.0.9 with a file that says 1.0.7 is refused.
    m_flow->afterDownload(FileName, Sender->WebVersion());
}
