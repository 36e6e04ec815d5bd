-- Demo records of personnel: the human-resources configuration (its payable
-- concepts included, each owed on an account of its own: the wages, the
-- bonuses, the contributions to the pension fund and the provision for
-- compensation; the VAT withheld from the employees is owed as a tax),
-- the hirings of the demo's two employees, which their
-- person records now name along with their expense concepts, the kinds of
-- vacation, the employees' workdays and the branches' holidays, and this
-- month's overtime and a vacation, so that a worked-time sheet of this month
-- loads them. Carmen, no employee yet, may be hired.

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (2107, 'Aguinaldos por Pagar', 1, '', NULL, 0, 2100), (2108, 'Aportes Sociales por Pagar', 1, '', NULL, 0, 2100),
       (2109, 'Prevision para Indemnizaciones', 1, '', NULL, 0, 2100);
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (11, 'Sueldos por pagar', 2102), (12, 'Aguinaldos por pagar', 2107), (13, 'Aportes por pagar', 2108),
       (14, 'Reintegros por pagar', 2102), (15, 'Previsión para indemnizaciones', 2109);

INSERT INTO hrsHumanResourcesConfig (pkyHumanResourcesConfig, codWagesPayableConcept, codWagesExpenseConcept,
    codSecondBonusPayableConcept, codSecondBonusExpenseConcept, codBonusPayableConcept,
    codCompensationForecastConcept, codBonusExpenseConcept, codCompensationExpenseConcept,
    fldRetirementPayments, codEmployerContributionsExpenseConcept, codSeniorityWageConcept,
    codOvertimeWageConcept, codContributionsPayableConcept, codCurrency, fldIndividualPayment,
    fldLastPaymentDate, fldMinimumWage, fldTaxableWage, codSalaryReimbursementConcept,
    codSalaryReimbursementExpenseConcept, fldManWorkingHours, fldWomanWorkingHours, fldManWorkingDays,
    fldWomanWorkingDays, fldHourCharge, fldExtraHoursMultiplier, fldSeniorityBonusApportion, codVATAccount,
    codSpecialPayableConcept, codPrimaPayableConcept, codSpecialExpenseConcept, codPrimaExpenseConcept,
    fldAccumulatedVAT, fldSundayMultiplier)
VALUES (1, 11, 1, 12, 3, 12, 15, 2, 4, 5, 5, 1, 2, 13, 1, 0, NULL, 2362.00, 8000.00, 14, 6, 240, 240, 30, 30,
        100, 2, 1, 2104, 13, 12, 7, 8, 1, 3);

INSERT INTO hrsVacationType (pkyVacationType, fldVacationTypeName) VALUES (1, 'Programada'), (2, 'Anticipada');
INSERT INTO hrsVacationTime (pkyVacationTime, fldVacationTimeName) VALUES (1, 'Días completos'), (2, 'Medios días');

INSERT INTO hrsEmployeeMovement (pkyEmployeeMovement, fldDocumentNumber, fldDate, codType, codPerson, codBranch,
    codPreviousBranch, codJob, codPreviousJob, fldPreviousSalary, fldBasicSalary, fldParentComponent,
    cosComponentKey, fldAccumulatedVacation, fldAccumulatedVAT, txtDescription)
VALUES (1, 'ALT-0001', '2015-02-01', 1, 1, 1, NULL, 2, NULL, 0, 4500, '', NULL, 10.5, 0, ''),
       (2, 'ALT-0002', '2012-07-15', 1, 2, 2, NULL, 1, NULL, 0, 5200, '', NULL, 0, 0, '');
UPDATE agnPerson SET codDocumentNumber = pkyPerson WHERE pkyPerson IN (1, 2);
-- Every employee books under the demo's expense concepts.
UPDATE agnPerson SET codWagesExpenseConcept = 1, codSecondBonusExpenseConcept = 3, codBonusExpenseConcept = 2,
    codCompensationExpenseConcept = 4, codEmployerContributionsExpenseConcept = 5,
    codSalaryReimbursementExpenseConcept = 6, codExtraHoursExpenseConcept = 1, codChargeHoursExpenseConcept = 1,
    codSundayHoursExpenseConcept = 1, codExtraordinaryHoursExpenseConcept = 1, codHolidayHoursExpenseConcept = 1,
    codSeniorityExpenseConcept = 1, codSpecialExpenseConcept = 7, codPrimaExpenseConcept = 8,
    codMaritalStatus = COALESCE(codMaritalStatus, 1)
WHERE pkyPerson IN (1, 2, 3);

INSERT INTO hrsWorkday (pkyWorkday, codEmployee, codCompany, fldMonday, fldTuesday, fldWednesday, fldThursday,
    fldFriday, fldSaturday, fldSunday)
VALUES (1, 1, 2, 1, 1, 1, 1, 1, 1, 0);
INSERT INTO hrsHoliday (pkyHoliday, codCompanyBranch, fldDate, fldHolidayName)
VALUES (1, 1, strftime('%Y', 'now') || '-05-01', 'Día del Trabajo'),
       (2, 2, strftime('%Y', 'now') || '-05-01', 'Día del Trabajo'),
       (3, 1, strftime('%Y', 'now') || '-08-06', 'Día de la Patria'),
       (4, 2, strftime('%Y', 'now') || '-08-06', 'Día de la Patria');

-- Ana's overtime (in the general context, as the sheets of the demo) and
-- vacation of this month.
INSERT INTO hrsOvertime (pkyOvertime, fldDocumentNumber, fldDate, cosComponentKey, txtDescription, fldUsed, sysContext)
VALUES (1, 'HE-0001', date('now', 'start of month'), NULL, '', 0, 1);
INSERT INTO hrsOvertimeDetail (pkyOvertimeDetail, codOvertime, codEmployee, codType, fldHours)
VALUES (1, 1, 1, 1, 6), (2, 1, 1, 4, 4), (3, 1, 2, 2, 3);
INSERT INTO hrsVacation (pkyVacation, fldDocumentNumber, fldStartDate, fldEndDate, codType, fldUsed, codTime,
    codExchangeRate, txtDescription)
VALUES (1, 'VAC-0001', date('now', 'start of month'), date('now', 'start of month', '+2 days'), 1, 0, 1, 1, '');
INSERT INTO hrsVacationDetail (pkyVacationDetail, codVacation, codEmployee, fldDays, fldWithPay, fldSplit)
VALUES (1, 1, 1, 2, 1, '2');
