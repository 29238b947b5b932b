/*
 * Shows a finished schedule comparison as a summary and a tree with five groups: bells added,
 * removed and kept, then holidays added and removed. It is all filled once in the constructor and
 * changes nothing itself; the caller acts on the dialog's result.
 */
#include "windows/ScheduleImportDialog.h"
#include "ui_ScheduleImportDialog.h"

#include <QDir>
#include <QPushButton>

namespace bell {

ScheduleImportDialog::ScheduleImportDialog(const QString &filePath, const ScheduleDiff &diff,
                                           QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ScheduleImportDialog>())
{
    m_ui->setupUi(this);
    m_ui->LabelDosya->setText(tr("Dosya: %1").arg(QDir::toNativeSeparators(filePath)));
    m_ui->LabelOzet->setText(diff.summary());
    m_ui->ButtonBox->button(QDialogButtonBox::Ok)->setText(tr("İçe Aktar"));
    m_ui->ButtonBox->button(QDialogButtonBox::Cancel)->setText(tr("Vazgeç"));

    // Adds one top-level entry with its count, such as "Eklenecek tatiller (3)", and a child for
    // each line. An empty group stays visible with "(0)". The tree owns the entries through their
    // parent, and an entry must already be in the tree for setExpanded() to work.
    const auto group = [this](const QString &title, const QStringList &lines, bool expanded) {
        auto *item = new QTreeWidgetItem(m_ui->TreeDegisiklikler,
                                         {tr("%1 (%2)").arg(title).arg(lines.size())});
        for (const QString &line : lines)
            new QTreeWidgetItem(item, {line});
        item->setExpanded(expanded && !lines.isEmpty());
    };
    const auto bells = [](const QList<ScheduleDiff::Bell> &list) {
        QStringList lines;
        for (const ScheduleDiff::Bell &bell : list)
            lines << ScheduleDiff::describe(bell);
        return lines;
    };
    const auto holidays = [](const QList<ScheduleDiff::Holiday> &list) {
        QStringList lines;
        for (const ScheduleDiff::Holiday &holiday : list)
            lines << ScheduleDiff::describe(holiday);
        return lines;
    };
    group(tr("Eklenecek zil saatleri"), bells(diff.added), true);
    group(tr("Silinecek zil saatleri"), bells(diff.removed), true);
    // Starts closed, since these bells do not change and could hide the groups that do.
    group(tr("Aynı kalacak zil saatleri"), bells(diff.kept), false);
    group(tr("Eklenecek tatiller"), holidays(diff.holidaysAdded), true);
    group(tr("Silinecek tatiller"), holidays(diff.holidaysRemoved), true);
}

ScheduleImportDialog::~ScheduleImportDialog() = default;

} // namespace bell
