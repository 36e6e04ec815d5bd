/*
 * Sets up a form test session holding the fixed-asset forms and gives helpers for checking what
 * those forms sent. The constructor passes the base class one named group of forms, the modules
 * directory and the names to leave out. saveInto runs the request it picks through readBack, so
 * callers compare plain text.
 */
#include "NKFixedAssetsTestSession.h"

#include "FileTestSupport.h"

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms fixedAssetForms()
{
    const QStringList forms{QStringLiteral("FormFixedAssetCategory"), QStringLiteral("FormFixedAssetClassification"),
                            QStringLiteral("FormFixedAsset"), QStringLiteral("FormCompany"),
                            QStringLiteral("FormPerson"), QStringLiteral("FormDatabaseConfig"),
                            QStringLiteral("FormTransmissionPolicy")};
    return {{QStringLiteral("DolvanComponents"), forms + names(STANDIN_INVENTORY_FORMS)
                                                     + names(STANDIN_OUTSIDE_FORMS)}};
}

} // namespace

QStringList NKFixedAssetsTestSession::documentStandins()
{
    QStringList forms = names(STANDIN_FIXEDASSETS_FORMS) + names(STANDIN_OUTSIDE_FORMS)
        << QStringLiteral("FormFixedAssetsConfig");
    // The joined lists can overlap; a name found in both stays once, at its first place.
    forms.removeDuplicates();
    forms.removeAll(QStringLiteral("FormCity"));
    return forms;
}

QString NKFixedAssetsTestSession::saveInto(const QStringList& sent, const QString& table)
{
    for (const QString& request : sent) {
        // Both marks are sought in the raw request, before decoding, and the first request with
        // both wins.
        if (request.contains(QStringLiteral("<Table>%1</Table>").arg(table))
            && request.contains(QLatin1String("RuradaDBInsert")))
            return readBack(request);
    }
    return QString();
}

QString NKFixedAssetsTestSession::readBack(QString request)
{
    // The ampersand is decoded last: "&amp;lt;" must end as the text "&lt;", and decoding it first
    // would turn it into "<".
    return request.replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

NKFixedAssetsTestSession::NKFixedAssetsTestSession(const QStringList& leftOut)
    : NKFormTestSession(fixedAssetForms(), QStringList{FileTestSupport::sourcePath("tests/forms/fixedassets/modules")},
                        leftOut)
{
}
