/*
 * Shows the watched PCs in a table, the address list as editable text, and how a published
 * revision spreads. The poller drives it: its updated signal runs showPoll, which rewrites both
 * labels from the poller's present state. Saving stores nothing here; it hands the lines to
 * whoever listens to listSaved.
 */
#include "windows/SchoolPcsWindow.h"
#include "ui_SchoolPcsWindow.h"

#include "status/SchoolPcPoller.h"
#include "windows/SchoolPcsModel.h"

#include <QHeaderView>

namespace bell {

SchoolPcsWindow::SchoolPcsWindow(SchoolPcPoller &poller, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SchoolPcsWindow>())
    , m_poller(poller)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_model = new SchoolPcsModel(poller, this);
    m_ui->TablePcler->setModel(m_model);
    m_ui->TablePcler->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The text is filled once, here, and not in showPoll, so a poll that comes in does not
    // overwrite what the user is typing.
    m_ui->EditPcler->setPlainText(poller.addresses().join(QLatin1Char('\n')));
    connect(m_ui->ButtonKaydet, &QPushButton::clicked, this, [this] {
        emit listSaved(m_ui->EditPcler->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    });
    connect(m_ui->ButtonKapat, &QPushButton::clicked, this, &QDialog::close);
    connect(&poller, &SchoolPcPoller::updated, this, &SchoolPcsWindow::showPoll);
    // Shows what the poller already knows, without waiting for its next updated signal.
    showPoll();
}

SchoolPcsWindow::~SchoolPcsWindow() = default;

void SchoolPcsWindow::showPoll()
{
    const QString summary = m_poller.summary();
    m_ui->LabelOzet->setText(summary.isEmpty() ? tr("Listede bilgisayar yok.") : summary);
    if (m_poller.publishedRevision() <= 0) {
        m_ui->LabelYayin->clear();
        return;
    }
    QStringList minutes;
    // The last quarter of an hour; the poller keeps three hours.
    const QList<SchoolPcPoller::Progress> progress = m_poller.progress();
    // With 180 samples mid(165) leaves the last 15; with 10 the start would be -5, so qMax makes
    // it 0 and all ten are shown.
    for (const SchoolPcPoller::Progress &sample : progress.mid(qMax(0, progress.size() - 15)))
        minutes << tr("%1: %2/%3")
                       .arg(sample.minute.toString(QStringLiteral("HH:mm")))
                       .arg(sample.taken)
                       .arg(sample.total);
    m_ui->LabelYayin->setText(tr("Yayınlanan %1 revizyonunu alan PC'ler, dakika dakika: %2")
                                  .arg(m_poller.publishedRevision())
                                  .arg(minutes.join(QLatin1String(", "))));
}

} // namespace bell
