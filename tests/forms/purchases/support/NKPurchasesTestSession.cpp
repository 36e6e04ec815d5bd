#include "NKPurchasesTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKComponentFunctionPanel.h"
#include "NKTestMessageBoxes.h"

#include <QPushButton>
#include <QtTest>

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms purchasesForms()
{
    const QStringList forms{QStringLiteral("FormPurchasesConfig"),    QStringLiteral("FormPurchaseOrder"),
                            QStringLiteral("FormPurchaseOrderDetail"), QStringLiteral("FormPurchaseRequest"),
                            QStringLiteral("FormPurchaseRequestDetail"), QStringLiteral("FormRequestAuthorization"),
                            QStringLiteral("FormRequestAuthorizationDetail"), QStringLiteral("FormItem"),
                            QStringLiteral("FormItemCategory"),        QStringLiteral("FormWarehouse"),
                            QStringLiteral("FormCompany"),             QStringLiteral("FormPerson"),
                            QStringLiteral("FormAccount"),             QStringLiteral("FormAccountStructure"),
                            QStringLiteral("FormAccountingConfig"),    QStringLiteral("FormExchangeRate"),
                            QStringLiteral("FormExchangeRateDetail"),  QStringLiteral("FormFiscalMonth"),
                            QStringLiteral("FormDatabaseConfig"),      QStringLiteral("FormTransmissionPolicy"),
                            QStringLiteral("FormExpensesConcept")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                 + names(STANDIN_ACCOUNTING_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                 + names(STANDIN_INVENTORY_FORMS)}};
}

} // namespace

NKPurchasesTestSession::NKPurchasesTestSession(const QStringList& leftOut)
    : NKFormTestSession(purchasesForms(), QStringList{FileTestSupport::sourcePath("tests/forms/purchases/modules")},
                        leftOut)
{
}

NKPurchasesTestSession::~NKPurchasesTestSession() = default;

bool NKPurchasesTestSession::pressAccept(NKComponentBase* form)
{
    const auto* button = form->findChild<QPushButton*>(QStringLiteral("pbtAccept"));
    if (!button || !button->isEnabled()) {
        qWarning() << "The Accept button of" << form->componentName() << "is not there to press";
        return false;
    }
    return accept(form);
}

bool NKPurchasesTestSession::pressAnnul(NKComponentBase* form)
{
    auto* panel = form->findChild<NKComponentFunctionPanel*>();
    auto* button = panel ? panel->findChild<QPushButton*>(QStringLiteral("pbtDisable")) : nullptr;
    if (!button || !button->isEnabled()) {
        qWarning() << "The annul button of" << form->componentName() << "is not there to press";
        return false;
    }
    if (!_boxes)
        _boxes = std::make_unique<NKTestMessageBoxes>();
    // The user confirms the annulment.
    _boxes->answer(QMessageBox::Ok);
    button->click();
    return true;
}
