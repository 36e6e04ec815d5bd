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

NKFixedAssetsTestSession::NKFixedAssetsTestSession(const QStringList& leftOut)
    : NKFormTestSession(fixedAssetForms(), QStringList{FileTestSupport::sourcePath("tests/forms/fixedassets/modules")},
                        leftOut)
{
}
