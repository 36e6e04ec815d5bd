#ifndef NKFIELDLISTS_H
#define NKFIELDLISTS_H

#include <QList>
#include <QString>

#include <functional>

class DKForeignComboField;
class DKForeignTextField;

// The lists behind a form's foreign combos, asked of the forms whose records
// they list under the name of the form that shows them (a sub-form asks
// under its class name, which all its instances share). The forms behind
// the combos and the key fields are made active and held active while the
// form is in use. A missing form behind a combo is reported (the combo
// offers nothing); one behind a key field only goes to the program's log.
class NKFieldLists
{
public:
    // Where messages about forms that are missing or make no list go.
    using Report = std::function<void(const QString& text, int messageType)>;

    NKFieldLists(const QString& requester, Report report);

    // Every combo gets its list; stops at the first form that makes none.
    void give(const QList<DKForeignComboField*>& combos,
              const QList<DKForeignTextField*>& keyFields);

private:
    void reportNotLoaded(const QString& text, const QString& form);
    void noteKeyFormMissing(const QString& form);
    void reportListNotMade(const QString& fieldKind, const QString& form);

    QString _requester;
    Report _report;
};

#endif // NKFIELDLISTS_H
