-- Records for the payroll's tests, over the personnel tests' records: the
-- company the payroll's own payables are owed to, the seniority percents,
-- and a worked-time sheet of March 2024 for the northern branch, whose
-- employees are Carla, Hugo and Julio: thirty days each, Hugo with ten
-- extra hours.
INSERT INTO agnCompany (pkyCompany, fldName, fldNIT, fldIsClient, fldIsSupplier, fldTotalSold)
VALUES (2, 'Nuestra Empresa', '1000', 0, 1, 0), (7, 'Caja Nacional de Salud', '2000', 0, 1, 0);

INSERT INTO hrsSeniorityBonus (pkySeniorityBonus, fldPercent)
VALUES (0, 0), (1, 0), (2, 5), (3, 5), (4, 5), (5, 11), (6, 11), (7, 11);

INSERT INTO hrsWorkedTime (pkyWorkedTime, fldDocumentNumber, fldDate, fldPeriod, codCompanyBranch, fldUsed,
    codExchangeRate, txtDescription, sysEnabled)
VALUES (10, 'TT-10', '2024-03-31', '2024-03-01', 2, 0, 1, '', 1);
INSERT INTO hrsWorkedTimeDetail (pkyWorkedTimeDetail, codWorkedTime, codEmployee, fldMinimumUnit, fldQuantity,
    fldAbsences, fldSick, fldOther, fldSundayAbsences, fldVacation, fldExtraHours, fldChargeHours, fldSundayHours,
    fldExtraordinaryHours, fldHolidayHours)
VALUES (10, 10, 23, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (11, 10, 28, 1, 30, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0),
       (12, 10, 30, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- The accounting is kept in currency 1, the payroll in currency 2: the
-- employees' VAT balances are brought over at both dates' rates.
INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount, codAcumAccount,
    codInflationAccount, codExchangeRateAccount, fldReportDigits, fldAccountEntryDecimalDigits, fldSalesRoundDigits)
VALUES (1, 1, 1105, 1105, 1105, 1105, 2, 2, 2);

-- Julio books under the same expense concepts as the others.
UPDATE agnPerson SET codWagesExpenseConcept = 1, codSecondBonusExpenseConcept = 2, codBonusExpenseConcept = 2,
    codCompensationExpenseConcept = 1, codEmployerContributionsExpenseConcept = 1,
    codSalaryReimbursementExpenseConcept = 1, codExtraHoursExpenseConcept = 1, codChargeHoursExpenseConcept = 1,
    codSundayHoursExpenseConcept = 1, codExtraordinaryHoursExpenseConcept = 1, codHolidayHoursExpenseConcept = 1,
    codSeniorityExpenseConcept = 1, codSpecialExpenseConcept = 3, codPrimaExpenseConcept = 3, codDocumentNumber = 9
WHERE pkyPerson = 30;

-- The provisions are owed on an account of their own, apart from the wages.
INSERT INTO actAccount (pkyAccount, fldName) VALUES (2102, 'Provisiones por Pagar');
UPDATE payAccountsPayableConcept SET codPayableConceptAccount = 2102 WHERE pkyAccountsPayableConcept IN (2, 3);
