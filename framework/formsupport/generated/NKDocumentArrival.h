#ifndef NKDOCUMENTARRIVAL_H
#define NKDOCUMENTARRIVAL_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class DKForeignComponent;
class NKComponentBase;

// The arrival of the records that a document generated, loaded into their
// forms before the document is annulled (each form then judges its own
// annulment). The caller names what it waits for: the forms whose records
// it asks with showForeignComponent, and the line forms whose rows follow
// a record; then it asks them and waits. The wait ends when all have
// arrived, after the time limit, or when the framework's wait gives up (a
// dropped connection, a closed main window).
class DOLVAN_FRAMEWORK_EXPORT NKDocumentArrival : public QObject
{
    Q_OBJECT

public:
    // Listens to form's word that a record asked through one of its
    // document buttons arrived.
    explicit NKDocumentArrival(NKComponentBase& form);

    // Whether the stock movement that the document generated (its key
    // movementKey; none for empty or "0") may be annulled with it. The
    // windows of the entries and of the stock close first, so that they
    // read again afterwards; the movement comes with its lines through show
    // (the document's showForeignComponent of its movement button), for
    // timeLimitMs at most, and judges its own annulment; the document's
    // window comes back. A movement that does not come refuses, with
    // notArrived logged, and so does a movement form holding work the user
    // has not saved. True without a movement.
    static bool stockMovementMayBeAnnulled(NKComponentBase& document, const QString& movementKey,
                                           const std::function<void()>& show, int timeLimitMs,
                                           const QString& notArrived);

    // Loads the stored record that the document's link button names into
    // the button's form (its window closed first, to read it again; the
    // form defined and given its screen first when it lacks them) and
    // waits for it, timeLimitMs at most. False, with the user told, when
    // the form holds work the user typed and has not saved (it is left as
    // it is), or, with notArrived logged, when the record did not come
    // (refused, the connection lost) or the server said it no longer keeps
    // it.
    static bool loadLinked(NKComponentBase& document, DKForeignComponent& button, int timeLimitMs,
                           const QString& notArrived);
    // The same for the record of that key, loaded into formName.
    static bool loadLinked(NKComponentBase& document, DKForeignComponent& button, const QString& formName,
                           const QString& key, int timeLimitMs, const QString& notArrived);
    // Whether the stored record that the document's link button names may
    // be annulled with the document: its form made ready, the record loaded
    // into it within timeLimitMs and shown there, and the form's own
    // annulment check agreeing. False, with the user told why, otherwise;
    // the document's window comes back either way.
    static bool linkedMayBeAnnulled(NKComponentBase& document, DKForeignComponent& button, int timeLimitMs);
    // The record that the form loads into that document form.
    void expect(const QString& documentForm);
    // The rows of that line form, which follow their record.
    void expectLines(NKComponentBase& lineForm);
    // The stock movement that a document generated (FormItemMovement),
    // with its lines and batch lines where their forms are loaded.
    void expectStockMovement();
    // The rows of the stored record that line form's master shows, when
    // they are still on their way (a record opened just now); nothing is
    // awaited when they have come.
    void expectStoredLines(NKComponentBase& lineForm);
    bool expects(const QString& formName) const;
    // The forms expected, in the order they were named.
    QStringList expected() const;
    // True when everything expected arrived within the time limit.
    bool wait(int timeLimitMs);

private slots:
    void arrived(const QString& componentName);

private:
    // Whether the form may be given a stored record in place of the one it
    // shows: not while its window is open with work the user typed and has
    // not saved, which stays, the user told why the document waits. Its
    // window is closed, so that it reads the record anew.
    static bool mayReplaceShown(NKComponentBase& document, const QString& formName);
    // The same, ending early once givenUp holds (nothing more is coming).
    bool wait(int timeLimitMs, const std::function<bool()>& givenUp);
    bool allArrived() const;

    NKComponentBase& _form;
    QStringList _order;
    QMap<QString, bool> _arrived;
    QList<QPointer<NKComponentBase>> _storedLines;
};

#endif // NKDOCUMENTARRIVAL_H
