#ifndef NKVEHICLESTESTSESSION_H
#define NKVEHICLESTESTSESSION_H

#include "NKFormTestSession.h"

class NKComponentBase;
class QAbstractItemView;
class QLineEdit;
class QModelIndex;

// The vehicle forms with the forms they ask (items, companies, people, the
// rate page, the fiscal months) and the stand-ins of the outside forms they
// name, over a stand-in server holding the vehicles' test records. Its
// helpers act on the forms as a user does.
class NKVehiclesTestSession : public NKFormTestSession
{
public:
    explicit NKVehiclesTestSession(const QStringList& leftOut = {});

    // Types text into the editor, replacing what is selected.
    static void typeText(QLineEdit* editor, const QString& text);
    // Opens the cell's editor in the view, types text and moves on to
    // another line, which leaves the text in the cell; false when no line
    // editor opened or it stayed open.
    static bool typeInCell(QAbstractItemView* view, const QModelIndex& index, const QString& text);
    // Opens the cell's editor in the view and chooses the item that shows
    // text; false when no list editor opened or no item shows it.
    static bool chooseInCell(QAbstractItemView* view, const QModelIndex& index, const QString& text);
    // The requests the forms sent since the last call that write to that
    // table, oldest first.
    QStringList takeSavesOf(const QString& table);
};

#endif // NKVEHICLESTESTSESSION_H
