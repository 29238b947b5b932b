/*
 * Carries out the announcement dialog's buttons as calls on the session's AnnouncementPlayer and
 * on a ClipRecorder the window owns. A speak or play call that is refused fills in a reason, and
 * that text goes to the same status label as the player's stateChanged signal. Recording ends
 * asynchronously: toggleRecording starts or stops it, but the button's text and the list are put
 * right in recordingStopped, when the recorder reports the end.
 */
#include "windows/AnnouncementWindow.h"
#include "ui_AnnouncementWindow.h"

#include "core/announce/AnnouncementPlayer.h"
#include "core/announce/ClipRecorder.h"
#include "core/ring/BellSession.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

namespace bell {

namespace {

// The folder the last clip was chosen from: this window's own memory, not a setting of the
// school's.
const QString ClipFolderKey = QStringLiteral("Anons/DosyaKlasoru");

} // namespace

AnnouncementWindow::AnnouncementWindow(BellSession &session, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnnouncementWindow>())
    , m_session(session)
    , m_recorder(new ClipRecorder(this))
{
    m_ui->setupUi(this);
    m_ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("Kapat"));
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(m_ui->ButtonSeslendir, &QPushButton::clicked, this, &AnnouncementWindow::speak);
    connect(m_ui->ButtonKayitCal, &QPushButton::clicked, this, &AnnouncementWindow::playSelected);
    connect(m_ui->ListKayitlar, &QListWidget::itemDoubleClicked, this,
            &AnnouncementWindow::playSelected);
    connect(m_ui->ButtonDosyaCal, &QPushButton::clicked, this, &AnnouncementWindow::playFile);
    connect(m_ui->ButtonKaydet, &QPushButton::clicked, this, &AnnouncementWindow::toggleRecording);
    connect(m_recorder, &ClipRecorder::stopped, this, &AnnouncementWindow::recordingStopped);
    // The player belongs to the session, so its state is shown here whoever started the
    // announcement.
    connect(&m_session.announcements(), &AnnouncementPlayer::stateChanged, this,
            &AnnouncementWindow::showState);
    refresh();
}

AnnouncementWindow::~AnnouncementWindow()
{
    // A recording still going is kept as the recorder ends it, after this window is gone.
    disconnect(m_recorder, nullptr, this, nullptr);
}

void AnnouncementWindow::refresh()
{
    m_ui->ListKayitlar->clear();
    for (const QString &path : ClipRecorder::recordings(m_session.dataFolder())) {
        auto *item = new QListWidgetItem(QFileInfo(path).completeBaseName(), m_ui->ListKayitlar);
        // The item shows only the base name; playSelected needs the full path, which travels with
        // the item.
        item->setData(Qt::UserRole, path);
    }
    // The list was rebuilt, so the former selection is gone; the first row is taken to give the
    // play button a target.
    if (m_ui->ListKayitlar->count() > 0)
        m_ui->ListKayitlar->setCurrentRow(0);
    m_ui->ButtonKayitCal->setEnabled(m_ui->ListKayitlar->count() > 0);
}

void AnnouncementWindow::speak()
{
    QString why;
    if (!m_session.announcements().speak(m_ui->EditMetin->toPlainText(), why))
        showState(why);
}

void AnnouncementWindow::playSelected()
{
    const QListWidgetItem *item = m_ui->ListKayitlar->currentItem();
    if (!item)
        return;
    QString why;
    if (!m_session.announcements().playClip(item->data(Qt::UserRole).toString(), why))
        showState(why);
}

void AnnouncementWindow::playFile()
{
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Çalınacak Anons Dosyasını Seçiniz"), settings.value(ClipFolderKey).toString(),
        tr("Ses dosyaları (*.wav *.ogg *.mp3 *.flac *.opus);;Tüm dosyalar (*)"));
    if (path.isEmpty())
        return;
    // Remembered before the play attempt, so a file that will not play still moves the folder; a
    // cancelled choice has already returned and leaves it alone.
    settings.setValue(ClipFolderKey, QFileInfo(path).absolutePath());
    QString why;
    if (!m_session.announcements().playClip(path, why))
        showState(why);
}

void AnnouncementWindow::toggleRecording()
{
    if (m_recorder->isRecording()) {
        // The button keeps its stop text until the stopped signal arrives, since the clip is not
        // finished before then.
        m_recorder->stop();
        return;
    }
    QString why;
    if (!m_recorder->start(m_session.dataFolder(), m_session.now(), why)) {
        showState(why);
        return;
    }
    m_ui->ButtonKaydet->setText(tr("Kaydı &Bitir"));
    // The limit is divided in whole numbers: 150 seconds would be shown as 2 minutes.
    showState(tr("Kaydediliyor… (en çok %1 dakika)").arg(ClipRecorder::MaxSeconds / 60));
}

void AnnouncementWindow::recordingStopped(const QString &path, const QString &error)
{
    m_ui->ButtonKaydet->setText(tr("&Kaydet"));
    // On an error the list is not reloaded and the selection stays as it was.
    if (!error.isEmpty()) {
        showState(error);
        return;
    }
    refresh();
    // refresh has selected the first row; the new clip is looked up by its shown name, wherever
    // the order has put it. If it is not found, the first row stays selected.
    const QList<QListWidgetItem *> made =
        m_ui->ListKayitlar->findItems(QFileInfo(path).completeBaseName(), Qt::MatchExactly);
    if (!made.isEmpty())
        m_ui->ListKayitlar->setCurrentItem(made.first());
    showState(tr("Kayıt saklandı: %1").arg(QFileInfo(path).completeBaseName()));
}

void AnnouncementWindow::showState(const QString &state)
{
    m_ui->LabelDurum->setText(state);
}

} // namespace bell
