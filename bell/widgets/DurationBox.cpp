#include "widgets/DurationBox.h"

#include <algorithm>

namespace bell {

DurationBox::DurationBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setRange(0.0, 500.0);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setKeyboardTracking(true);
    setValue(1.0);
}

int DurationBox::asInteger() const
{
    return int(value());
}

QString DurationBox::textFromValue(double value) const
{
    if (value == 0.0)
        return QString();
    // Up to two decimals, without trailing zeros: a whole number of seconds fits the narrow box.
    QString text = QDoubleSpinBox::textFromValue(value);
    const QString point = locale().decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

double DurationBox::valueFromText(const QString &text) const
{
    return text.trimmed().isEmpty() ? 0.0 : QDoubleSpinBox::valueFromText(text);
}

QValidator::State DurationBox::validate(QString &input, int &pos) const
{
    if (input.trimmed().isEmpty())
        return QValidator::Acceptable;
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    // A number past the maximum may be typed; it is brought to 500 when the edit ends.
    if (state == QValidator::Invalid) {
        bool ok = false;
        const double typed = locale().toDouble(input.trimmed(), &ok);
        if (ok && typed > maximum())
            return QValidator::Intermediate;
    }
    return state;
}

void DurationBox::fixup(QString &input) const
{
    bool ok = false;
    const double typed = locale().toDouble(input.trimmed(), &ok);
    if (ok)
        input = textFromValue(std::clamp(typed, minimum(), maximum()));
    else
        QDoubleSpinBox::fixup(input);
}

} // namespace bell
