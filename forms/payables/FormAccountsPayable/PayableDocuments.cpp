/*
 * Carries each expense line's document from the document form into the payable's save. begin
 * readies the form, take fills it or answers from _kept, and end puts the form's settings back.
 * When the form refuses the filled record, take hands it to correct, which blocks in a wait while
 * the user works in the form, so the payable or the form may change or vanish before it returns.
 * The fragments collected this way go through joined, which parses them and writes one insert.
 */
#include "PayableDocuments.h"

#include "NKComponentBase.h"
#include "NKComponentWait.h"
#include "NKMainWindowBase.h"
#include "NKRequestWriter.h"
#include "NKReviewCancel.h"

#include <QXmlStreamReader>

namespace {

const QString insertAction = QStringLiteral("RuradaDBInsert");
const QString lineNumbers = QStringLiteral("LineNumbers");
const QString values = QStringLiteral("Values");

// The children of the fragment's one insert, and the form it names; false
// when the fragment holds anything else.
bool readInsert(const QString& fragment, QString* objectName, NKRequestElements* children)
{
    // The reader accepts a single root element only, so the fragment is wrapped; a fragment with
    // two actions then parses and is refused by the count rather than by a parse error.
    QXmlStreamReader reader(QStringLiteral("<Fragment>%1</Fragment>").arg(fragment));
    if (!reader.readNextStartElement())
        return false;
    int actions = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() != insertAction || ++actions > 1)
            return false;
        *objectName = reader.attributes().value(QStringLiteral("ObjectName")).toString();
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            // readElementText raises a reader error on a nested element, so a child holding more
            // than plain text makes the whole fragment fail at the final check.
            children->append({name, reader.readElementText()});
        }
    }
    // The count refuses an empty fragment, and the error check one that broke off after its first
    // action had already been read.
    return actions == 1 && !reader.hasError();
}

} // namespace

PayableDocuments::PayableDocuments(NKComponentBase& payable, std::function<bool()> saving,
                                   std::function<void(const QVariant&)> cancelled)
    : _payable(payable)
    , _saving(std::move(saving))
    , _cancelled(std::move(cancelled))
{
}

QString PayableDocuments::formName(Kind kind)
{
    switch (kind) {
    case Invoice:
        return QStringLiteral("FormPurchasesLedger");
    case Ticket:
        return QStringLiteral("FormTicket");
    case ImportDocument:
        break;
    }
    return QStringLiteral("FormImportDocument");
}

QString PayableDocuments::table(Kind kind)
{
    switch (kind) {
    case Invoice:
        return QStringLiteral("txsPurchasesLedger");
    case Ticket:
        return QStringLiteral("txsTicket");
    case ImportDocument:
        break;
    }
    return QStringLiteral("pchImportDocument");
}

QString PayableDocuments::joined(const QStringList& fragments)
{
    QString objectName;
    NKRequestElements joined;
    QStringList numbers;
    for (const QString& fragment : fragments) {
        QString name;
        NKRequestElements children;
        if (!readInsert(fragment, &name, &children))
            return QString();
        // An empty numbers list marks the first fragment, whose children become the base of the
        // joined insert. Later fragments add only their Values.
        if (numbers.isEmpty()) {
            objectName = name;
            joined = children;
        } else {
            // The same form's inserts: the same table and fields.
            if (name != objectName || children.value(0) != joined.value(0) || children.value(1) != joined.value(1))
                return QString();
            for (const auto& child : qAsConst(children)) {
                if (child.first == values)
                    joined.append(child);
            }
        }
        // The size is taken before appending, so the first fragment gets 0 and the next 1, in the
        // order of the argument. Callers rely on this order to match a line with its document.
        numbers << QString::number(numbers.size());
    }
    // The base still carries the first fragment's own LineNumbers; three fragments turn it into
    // "0,1,2", one number for each fragment joined.
    for (auto& child : joined) {
        if (child.first == lineNumbers)
            child.second = numbers.join(QLatin1Char(','));
    }
    return numbers.isEmpty() ? QString()
                             : NKRequestWriter::action(NKRequestWriter::Fragment, insertAction, objectName, joined);
}

NKComponentBase* PayableDocuments::begin(Kind kind)
{
    NKComponentBase* form = _payable.requiredComponent(formName(kind));
    if (!form)
        return nullptr;
    // The close check goes off before the window is closed below; left on from an earlier
    // correction, it could refuse the close.
    form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), false);
    form->processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
    if (NKMainWindowBase* host = _payable.mainWindow())
        host->closeComponent(formName(kind));
    return form;
}

void PayableDocuments::end(Kind kind)
{
    // The form is looked up without being required: if it is gone there is nothing to set back,
    // and the user needs no message.
    NKMainWindowBase* host = _payable.mainWindow();
    NKComponentBase* form = host ? host->findComponent(formName(kind)) : nullptr;
    if (!form)
        return;
    // Undoes what take and correct may have set on the ledger form, so that a date limit or the
    // posting mode does not reach invoices entered there later.
    if (kind == Invoice) {
        form->processRequestExec(QStringLiteral("CheckRepeat"), QStringList());
        form->processRequestExec(QStringLiteral("DateLowerLimit"), QString());
        form->processRequestExec(QStringLiteral("SetForCxP"), false);
    }
    form->processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
    form->processRequestExec(QStringLiteral("SetAutomaticBrowse"), true);
}

void PayableDocuments::forget()
{
    for (auto& kept : _kept)
        kept.clear();
}

// A null result means the caller must not go on with the save. The pointer returned leads into
// _kept and holds until the same line is taken again with another basis or forget is called;
// taking other lines leaves it valid.
const PayableDocuments::Document* PayableDocuments::take(Kind kind, const QString& line, const QString& basis,
                                                         const std::function<bool()>& fill, bool withFragment,
                                                         const Correction& correction, const QStringList& answers)
{
    QMap<QString, Document>& kept = _kept[kind];
    const auto found = kept.constFind(line);
    if (found != kept.constEnd() && found->basis == basis)
        return &*found;
    // The outdated document goes before the form is filled, so a failure further down cannot leave
    // it behind to be found again.
    kept.remove(line);
    // Held weakly because fill and the correction can run long enough for the form to be
    // destroyed; it is tested again after each of them.
    QPointer<NKComponentBase> form = _payable.requiredComponent(formName(kind));
    if (!form || !fill() || !form)
        return nullptr;
    Document document;
    document.basis = basis;
    if (withFragment) {
        QString fragment = form->acceptFormXML();
        if (correction.posting)
            form->processRequestExec(QStringLiteral("SetForCxP"), true);
        // Both tests count: the form may give no fragment, or give one while its checks still
        // refuse the record.
        if (fragment.isEmpty() || !form->currentValidationStatus()) {
            if (!correct(*form, correction) || !form)
                return nullptr;
            // The user's changes exist only in the form, so the fragment is produced again. A
            // second refusal ends the attempt instead of opening another correction.
            fragment = form->acceptFormXML();
            if (!form || fragment.isEmpty() || !form->currentValidationStatus())
                return nullptr;
        }
        document.fragment = fragment;
    }
    // Read after any correction, so the answers match the record in the fragment and not the
    // values first filled in.
    for (const QString& request : answers)
        document.answers.insert(request, form->processRequestExec(request, QVariant()).toString());
    return &*kept.insert(line, document);
}

bool PayableDocuments::correct(NKComponentBase& form, const Correction& correction)
{
    QPointer<NKComponentBase> watched(&form);
    form.setFunctionPanelVisible(false);
    form.setCommandBarVisible(false);
    if (correction.posting)
        form.processRequestExec(QStringLiteral("EnableGrossTotal"), true);
    if (NKMainWindowBase* host = _payable.mainWindow())
        host->showComponent(form.componentName(), true);
    // Switched on only for the correction: it makes the form refuse to close while its record is
    // invalid, which is what lets a closed window count as a mended document.
    form.processRequestExec(QStringLiteral("SetVerifyOnClose"), true);
    if (!correction.dateLowerLimit.isEmpty())
        form.processRequestExec(QStringLiteral("DateLowerLimit"), correction.dateLowerLimit);
    QMetaObject::Connection cancel;
    if (correction.cancellable) {
        // Tied to the payable as its context, so the connection ends with it. The document is
        // dismissed before the payable's own handler drops the save.
        cancel = QObject::connect(&form, &NKComponentBase::customData, &_payable,
                                  [this, watched](const QVariant& event) {
                                      // The document goes unsaved, and the payable's save with it.
                                      if (watched)
                                          NKReviewCancel::dismiss(*watched);
                                      _cancelled(event);
                                  });
        form.processRequestExec(QStringLiteral("ShowCancel"), QVariant());
    }
    // The user mends the document and closes its window, whose close check
    // refuses an invalid one; its cancel, a dropped connection, a closed
    // main window or a lost form end the wait too.
    const bool endsWithTheSave = correction.endsWithTheSave;
    NKComponentWait::until([this, watched, endsWithTheSave] {
        return !watched || !watched->isVisible() || (endsWithTheSave && !_saving());
    });
    // Without this each correction would leave one more connection on the form, and a later cancel
    // would run the handler several times. For a correction that is not cancellable the connection
    // is empty and this does nothing.
    QObject::disconnect(cancel);
    if (watched) {
        watched->processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
        if (correction.posting)
            watched->processRequestExec(QStringLiteral("EnableGrossTotal"), false);
    }
    // A closed window alone is not success: the form must still exist and the save still be going,
    // even when the wait itself was told to ignore the save.
    return watched && _saving();
}
