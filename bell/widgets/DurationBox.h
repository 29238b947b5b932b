#pragma once

#include <QDoubleSpinBox>

namespace bell {

// A play duration in seconds: 0 to 500 with two decimals, no buttons, 0 shown as an empty box.
// Values outside the range are brought to the nearer bound.
class DurationBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DurationBox(QWidget *parent = nullptr);

    // The whole seconds, the fraction cut off toward zero.
    int asInteger() const;

protected:
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

} // namespace bell
