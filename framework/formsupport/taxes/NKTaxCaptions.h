#ifndef NKTAXCAPTIONS_H
#define NKTAXCAPTIONS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QString>

// How the region's country names its tax documents on the screens: the
// tax number is the "NIT" in country 1 and the "RUC" in country 176, the
// invoices' authorization an "Autorización" and a "Timbrado". Another
// country keeps the captions the screens were designed with.
class DOLVAN_FRAMEWORK_EXPORT NKTaxCaptions
{
    Q_DECLARE_TR_FUNCTIONS(NKTaxCaptions)

public:
    NKTaxCaptions() = delete;

    // Whether the country names its tax documents here.
    static bool known(const QString& country);
    // The name of the tax number; empty for another country.
    static QString taxNumber(const QString& country);
    // The name of the invoices' authorization; empty for another country.
    static QString authorization(const QString& country);
};

#endif // NKTAXCAPTIONS_H
