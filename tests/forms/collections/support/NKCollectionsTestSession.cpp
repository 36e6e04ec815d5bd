#include "NKCollectionsTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"

#include <QSignalSpy>
#include <QXmlStreamReader>

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList staged(const QStringList& more)
{
    QStringList all = QStringList{"FormAccountsReceivable", "FormAccountEntry", "FormAccountEntryDetail",
                                  "FormAccountEntryDetailCC", "FormAccount", "FormAccountStructure",
                                  "FormAccountingConfig", "FormAccountCostCenterType", "FormCostCenter",
                                  "FormExchangeRate", "FormExchangeRateDetail", "FormFiscalMonth", "FormCompany",
                                  "FormPerson", "FormDatabaseConfig", "FormTransmissionPolicy", "FormBankMovement"}
        + more + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
        + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_DOCUMENTS_FORMS);
    all.removeDuplicates();
    return all;
}

QStringList folders(const QStringList& more)
{
    QStringList all{FileTestSupport::sourcePath("tests/forms/accounting/modules"),
                    FileTestSupport::sourcePath("tests/forms/accounting/entrymodules"),
                    FileTestSupport::sourcePath("tests/forms/collections/modules")};
    for (const QString& folder : more)
        all << FileTestSupport::sourcePath(qPrintable(folder));
    return all;
}

} // namespace

NKCollectionsTestSession::NKCollectionsTestSession(const QStringList& moreForms, const QStringList& moreFolders,
                                                   const QStringList& leftOut)
    : NKFormTestSession({{QStringLiteral("DolvanComponents"), staged(moreForms)}},
          folders(moreFolders), leftOut)
{
}

QStringList NKCollectionsTestSession::savingForms()
{
    return names(COLLECTIONS_SAVING_FORMS) + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_TREASURY_FORMS)
        + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_ADMINISTRATION_FORMS)
        + names(STANDIN_INVENTORY_FORMS);
}

bool NKCollectionsTestSession::refresh(const QString& formName)
{
    NKComponentBase* shown = form(formName);
    if (!shown)
        return false;
    QSignalSpy arrived(shown, &NKComponentBase::dataArrived);
    shown->browseRecordsXML(shown->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(10000);
}

QStringList NKCollectionsTestSession::outline(const QString& request)
{
    QStringList sections;
    QXmlStreamReader reader(request);
    QString kind;
    QString table;
    QString fields;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.name().toString();
        if (reader.isStartElement() && (name == "RuradaDBInsert" || name == "RuradaDBUpdate"))
            kind = name.mid(8);
        else if (reader.isStartElement() && name == "Table")
            table = reader.readElementText();
        else if (reader.isStartElement() && name == "Fields")
            fields = reader.readElementText();
        else if (reader.isStartElement() && name == "Values" && kind == "Update")
            sections << QString("Update %1 %2 = %3").arg(table, fields, reader.readElementText());
        else if (reader.isEndElement() && name == "RuradaDBInsert")
            sections << "Insert " + table;
    }
    return sections;
}
