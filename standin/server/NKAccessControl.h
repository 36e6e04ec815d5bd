#ifndef NKACCESSCONTROL_H
#define NKACCESSCONTROL_H

#include "DolvanStandinServerGlobal.h"
#include "NKComponentInfo.h"
#include "NKFormAccess.h"

#include <QHash>
#include <QVector>

class NKServerDatabase;
class NKServerSession;

// The rights of the logged-in user on the forms. Users below type 3
// (administrators and supervisors) hold every right on every form; users of
// type 3 hold those their access records give, and a detail form shares the
// rights of the top of its chain of masters. The server checks the rights
// again before every write, whatever the client showed.
class DOLVAN_STANDIN_SERVER_EXPORT NKAccessControl
{
public:
    static constexpr int RestrictedUserType = 3;

    NKAccessControl(NKServerDatabase* database, const NKServerSession* session);

    // The access list of the Authenticate answer: every form the user may
    // use, in the order of the forms.
    QVector<QPair<NKComponentInfo, NKFormAccess>> accessList();

    NKFormAccess access(const QString& component);

    // Whether the user may write `table` on behalf of the form `component`:
    // the form must exist, the user must hold its write right, and the table
    // must belong to it or to another form the user may write.
    bool mayWrite(const QString& component, const QString& table, QString* reason);
    // Whether the user may read the records of the form `component` (its
    // custom selects): the read right on it. Configuration forms, which every
    // login reads, are open to every user.
    bool mayRead(const QString& component, QString* reason);
    // Whether the user may browse `table` through the form `component` (or
    // its sub-form `embedded`): a table of the form's own chain of masters
    // and details, and the read right on the form, or on a form whose table
    // refers to that table (whose keys it looks up, and shows by their
    // labels: the foreign form's records fill its lists).
    bool mayBrowse(const QString& component, const QString& embedded, const QString& table, QString* reason);
    // Whether `table` is one of the form's own chain of masters and details
    // (or of its sub-form `embedded`), whose description the form may have
    // without the read right: a form looks up the keys of forms the user
    // may not open, and sets itself up first.
    bool mayDescribe(const QString& component, const QString& embedded, const QString& table, QString* reason);
    // Whether the user may look a record of `table` up (a key typed in a
    // form): the read right on a form of that table. A table of no form
    // holds no form's records and is open to lookups.
    bool mayLookUp(const QString& table);
    // Whether the user may annul or enable records of the form.
    bool mayDisable(const QString& component, QString* reason);
    // Whether the user may hide records or show them again.
    bool mayHide(QString* reason) const;

private:
    bool holdsEveryRight() const;
    bool readable(const NKComponentInfo* component);
    // Whether a form the user may read has a table that refers to `table`.
    bool looksUp(const QString& table);
    // Whether a form of the chain of `component` has `table` as its table.
    bool inChain(const NKComponentInfo* component, const QString& table) const;
    const QHash<QString, NKFormAccess>& grantedForms();

    NKServerDatabase* m_database;
    const NKServerSession* m_session;
    QHash<QString, NKFormAccess> m_granted;
    bool m_loaded = false;
};

#endif // NKACCESSCONTROL_H
