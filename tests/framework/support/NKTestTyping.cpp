#include "NKTestTyping.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKItemRoles.h"
#include "NKRateMatrix.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <algorithm>

void NKTestTyping::typeText(QLineEdit& field, const QString& text)
{
    field.selectAll();
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Return);
}

bool NKTestTyping::typeDocumentRate(NKComponentBase& document, const QString& base, const QString& target,
                                    const QString& rate)
{
    const QList<NKComponentBaseEmbedded*> pages = document.findChildren<NKComponentBaseEmbedded*>();
    const auto page = std::find_if(pages.cbegin(), pages.cend(), [](const NKComponentBaseEmbedded* found) {
        return found->title() == QLatin1String("Tipo de Cambio");
    });
    NKRateMatrix* rates = page == pages.cend() ? nullptr : (*page)->findChild<NKRateMatrix*>();
    return rates && rates->setRate(base, target, rate);
}

bool NKTestTyping::typeShare(NKComponentBase& shares, const QString& costCenter, const QString& share)
{
    auto* tree = shares.findChild<QTreeView*>(QStringLiteral("tvwAccountEntryDetailCC"));
    auto* model = tree ? qobject_cast<QStandardItemModel*>(tree->model()) : nullptr;
    for (int type = 0; model && type < model->rowCount(); ++type) {
        QStandardItem* typeName = model->item(type, 0);
        for (int child = 0; child < typeName->rowCount(); ++child) {
            if (typeName->child(child, 0)->data(NKItemRoles::ValueRole).toString() == costCenter) {
                typeName->child(child, 1)->setText(share);
                return true;
            }
        }
    }
    return false;
}
