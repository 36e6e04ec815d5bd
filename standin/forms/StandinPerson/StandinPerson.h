#ifndef STANDINPERSON_H
#define STANDINPERSON_H

#include "NKComponentBase.h"
#include "ui_uiStandinPerson.h"

// A stand-in Register form for tests: people, each living in a country
// chosen from the countries' form, with a birth date and notes. It answers
// other forms which people live in a country by asking the server.
class StandinPerson : public NKComponentBase, public Ui::uiStandinPerson
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    StandinPerson();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // The names of the people who live in the country of that key, in name
    // order; empty when the key is not a record key or the query failed.
    QStringList peopleOfCountry(const QString& countryKey);

    QStringList _people;
};

#endif // STANDINPERSON_H
