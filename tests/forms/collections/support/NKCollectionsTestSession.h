#ifndef NKCOLLECTIONSTESTSESSION_H
#define NKCOLLECTIONSTESTSESSION_H

#include "NKFormTestSession.h"

// A session with the collections' forms and the accounting forms their
// entries fill, the stand-ins of the outside forms they name, over the
// accounting tests' chart and fiscal year and the receivables' records;
// further forms and folders of records as a test needs them.
class NKCollectionsTestSession : public NKFormTestSession
{
public:
    explicit NKCollectionsTestSession(const QStringList& moreForms = {}, const QStringList& moreFolders = {},
                                      const QStringList& leftOut = {});

    // The forms a collection's save fills besides the collection's own
    // (the records of its ways, the payables and payments of the bank tax)
    // with the stand-ins of the outside forms they name.
    static QStringList savingForms();

    // Browses the form's records again, as the server keeps them now (an
    // outside form's answers come from its records); false when they did
    // not come.
    bool refresh(const QString& formName);

    // The sections of a save request in the order the server runs them:
    // an insert by its table, an update by its table, fields and values.
    static QStringList outline(const QString& request);
};

#endif // NKCOLLECTIONSTESTSESSION_H
