#include "NKTaxesFormTest.h"

#include "NKComponentBase.h"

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

void NKTaxesFormTest::closeSession()
{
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
    QString typed = text;
    int position = 0;
    return validator && validator->validate(typed, position) == QValidator::Acceptable;
}
