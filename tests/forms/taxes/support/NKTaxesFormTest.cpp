/*
 * Carries a tax form's test from start to end. openForm() creates the session and keeps the form
 * it finds, startNewRecord() or openGenerated() gives that form a new record with an empty log,
 * and text() and texts() read its line fields. openForm() has to succeed first, because the record
 * methods use _form and _session unchecked.
 */
#include "NKTaxesFormTest.h"

#include "NKComponentBase.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"

#include <QLineEdit>

#include <QValidator>

bool NKTaxesFormTest::openForm(const QString& name, QString* error)
{
    _session = std::make_unique<NKTaxesTestSession>();
    if (!_session->start(error))
        return false;
    _form = _session->form(name);
    if (!_form || !_session->open(_form)) {
        *error = QStringLiteral("%1 did not open").arg(name);
        return false;
    }
    return true;
}

bool NKTaxesFormTest::openLedger(const QString& name, QString* error)
{
    if (!openForm(name, error))
        return false;
    NKTestComponent* months =
        _session->host().addTestComponent(QStringLiteral("FormFiscalMonth"),
                                          NKComponentBase::Parameter);
    months->setHandler([](const QString& request, const QVariant& argument) -> QVariant {
        const QStringList month = argument.toStringList();
        // Three strings are wanted, though only the first two decide: {"2024", "1", x} gives false
        // and {"2024", "2", x} gives true. Other requests and other sizes get an invalid QVariant.
        if (request != QLatin1String("CheckMonthStatus") || month.size() != 3)
            return QVariant();
        return !(month.at(0) == QLatin1String("2024") && month.at(1) == QLatin1String("1"));
    });
    return true;
}

void NKTaxesFormTest::openGenerated(int columns, const QMap<int, QString>& values)
{
    _form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    QStringList row;
    // Columns missing from the map become empty strings: 3 columns with {1: "A"} give "", "A", "".
    for (int column = 0; column < columns; ++column)
        row << values.value(column);
    _form->addSetup(QVariant(row), QVariant(), QList<int>());
    _session->clearRecords();
}

QString NKTaxesFormTest::text(const char* name) const
{
    return field<QLineEdit>(QLatin1String(name))->text();
}

QStringList NKTaxesFormTest::texts(const QStringList& names) const
{
    QStringList shown;
    for (const QString& name : names) {
        const auto* line = field<QLineEdit>(name);
        shown << name + QStringLiteral(": ") + (line ? line->text() : QStringLiteral("(no field)"));
    }
    return shown;
}

void NKTaxesFormTest::closeSession()
{
    // A plain pointer into the session's host, so it is cleared before the session goes.
    _form = nullptr;
    _session.reset();
}

void NKTaxesFormTest::startNewRecord()
{
    _form->addSetup();
    _session->clearRecords();
}

bool NKTaxesFormTest::accepts(const QValidator* validator, const QString& text)
{
    // validate() takes text and position by reference and may change them, hence the copy. An
    // Intermediate result counts as not accepted.
    QString typed = text;
    int position = 0;
    return validator && validator->validate(typed, position) == QValidator::Acceptable;
}
