/*
 * Copies a form's help settings between its dynamic properties and a plain struct, using defaults
 * for what is missing or unreadable.
 */
#include "ui/HelpSettings.h"

#include <QVariant>
#include <QWidget>

namespace travune {

namespace {

HelpType helpTypeFrom(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString name = value.toString().trimmed();
        if (name.compare(QLatin1String("htKeyword"), Qt::CaseInsensitive) == 0)
            return htKeyword;
        if (name.compare(QLatin1String("htContext"), Qt::CaseInsensitive) == 0)
            return htContext;
    }
    // Text that matches neither name also gets here: "0" gives htKeyword, while 2 or "abc" gives
    // htContext.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && number == htKeyword ? htKeyword : htContext;
}

} // namespace

HelpSettings HelpSettings::read(const QWidget *form)
{
    HelpSettings settings;
    if (!form)
        return settings;
    const QVariant type = form->property("HelpType");
    if (type.isValid())
        settings.helpType = helpTypeFrom(type);
    // An absent property yields an invalid QVariant, which converts to 0 or an empty string, so
    // these two need no check.
    settings.helpContext = form->property("HelpContext").toInt();
    settings.helpKeyword = form->property("HelpKeyword").toString();
    return settings;
}

void HelpSettings::write(QWidget *form, const HelpSettings &settings)
{
    form->setProperty("HelpType", int(settings.helpType));
    form->setProperty("HelpContext", settings.helpContext);
    form->setProperty("HelpKeyword", settings.helpKeyword);
}

} // namespace travune
