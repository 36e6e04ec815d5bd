#ifndef NKSALESNOTETESTSESSION_H
#define NKSALESNOTETESTSESSION_H

#include "NKFormTestSession.h"

class QStandardItem;

// The sales note and its lines with the forms they ask (items, stock,
// warehouses, price lists, clients and sellers, the rate pages, the
// configurations, the fiscal months, the invoice authorizations, the control
// code and the sales ledger) and the stand-ins of the outside forms they
// name, over a stand-in server holding the sales records and the note's own.
class NKSalesNoteTestSession : public NKFormTestSession
{
public:
    // Every form but those left out, with more forms and more records
    // (full paths of module folders) when a test needs them.
    explicit NKSalesNoteTestSession(const QStringList& leftOut = {}, const QStringList& moreForms = {},
                                    const QStringList& moreModuleFolders = {});

    // The note, opened with the forms it asks and with its lines ready;
    // null, with a warning, when one of them did not open.
    NKComponentBase* openNote();
    // Empties the lines and has the note add a new record of that type,
    // dated today, in warehouse, currency and sales place 1; false when
    // the note did not start adding.
    bool newNote(const QString& type);
    // The cell of the lines' grid at that row and column of the grid.
    QStandardItem* lineCell(int row, int column) const;
    // A new first line of the item found by its key; false when the item
    // was not found.
    bool keyItem(const QString& item);
    // Has the note look its client up by the tax number typed.
    void chooseClient(const QString& taxNumber);
};

#endif // NKSALESNOTETESTSESSION_H
