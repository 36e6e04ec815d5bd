#ifndef NKTAXESFORMTEST_H
#define NKTAXESFORMTEST_H

#include "NKComponentBase.h"
#include "NKTaxesTestSession.h"
#include "NKTestFormField.h"

#include <QMap>
#include <QStringList>
#include <QObject>

class QValidator;

#include <memory>

// The fixture of a tax form's test: one session for the whole test, the
// form opened in it, a new record before each test function, and the
// form's widgets by name.
class NKTaxesFormTest : public QObject
{
protected:
    // Starts the session and opens the form; false, with error set, when either fails.
    bool openForm(const QString& name, QString* error);
    // A ledger form: opened as openForm does, with fiscal months of which
    // January 2024 is closed and every other month open.
    bool openLedger(const QString& name, QString* error);
    // A new record as the form that generates it opens it: automatic browse
    // off, the values by column of a record of that many columns.
    void openGenerated(int columns, const QMap<int, QString>& values);
    // The text of a line field of the form.
    QString text(const char* name) const;
    // The texts of those line fields, each as "name: text", in that order.
    QStringList texts(const QStringList& names) const;
    void closeSession();
    // A new record, with nothing sent or logged yet.
    void startNewRecord();

    // Whether the validator takes the whole text; false without a validator.
    static bool accepts(const QValidator* validator, const QString& text);

    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_form, name);
    }

    std::unique_ptr<NKTaxesTestSession> _session;
    NKComponentBase* _form = nullptr;
};

#endif // NKTAXESFORMTEST_H
