-- Demo records of payroll: the seniority percents by years of service
-- (5 % from two years, 11 % from five, 18 % from eight, 26 % from eleven,
-- 34 % from fifteen, 42 % from twenty and 50 % from twenty-five).
WITH RECURSIVE years(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM years WHERE n < 40)
INSERT INTO hrsSeniorityBonus (pkySeniorityBonus, fldPercent)
SELECT n, CASE WHEN n >= 25 THEN 50 WHEN n >= 20 THEN 42 WHEN n >= 15 THEN 34 WHEN n >= 11 THEN 26
               WHEN n >= 8 THEN 18 WHEN n >= 5 THEN 11 WHEN n >= 2 THEN 5 ELSE 0 END
FROM years;

-- The concepts of bonuses and discounts (a production bonus on the wages'
-- account, an advance on salary taken back from the receivables), this
-- month's bonus and discount sheet for Ana and Bruno, which a payroll of
-- this month adds to their pay, and this month's tax form with Ana's VAT.
INSERT INTO hrsBonusDiscountConcept (pkyBonusDiscountConcept, codAccount, fldName, fldIsFixed, fldIsDiscount, fldAmount)
VALUES (101, 5102, 'Bono de Producción', 0, 0, 0), (102, 1103, 'Anticipo de Sueldo', 0, 1, 0),
       (103, 5102, 'Bono de Transporte', 1, 0, 150);
INSERT INTO hrsBonusDiscount (pkyBonusDiscount, fldDocumentNumber, fldDate, fldPeriod, codExchangeRate, fldUsed,
    txtDescription, sysContext)
VALUES (1, 'BD-0001', date('now', 'start of month'), date('now', 'start of month'), 1, 0, 'Bonos del mes', 1);
INSERT INTO hrsBonusDiscountDetail (pkyBonusDiscountDetail, codBonusDiscount, codEmployee, codConcept, fldAmount)
VALUES (1, 1, 1, 101, 350.00), (2, 1, 2, 103, 150.00), (3, 1, 2, 102, 500.00);
INSERT INTO hrsTaxesForm (pkyTaxesForm, fldDocumentNumber, fldDate, fldPeriod, codExchangeRate, fldUsed,
    txtDescription, sysContext)
VALUES (1, 'F110-0001', date('now', 'start of month'), date('now', 'start of month'), 1, 0, 'Formulario del mes', 1);
INSERT INTO hrsTaxesFormDetail (pkyTaxesFormDetail, codTaxesForm, codEmployee, fldVAT)
VALUES (1, 1, 1, 120.50);

-- The pension fund that receives the contributions, the labour and employer
-- contributions (10 % and 1.71 % of the earned wage, a fixed 5 to the
-- health fund's solidarity account), and Ana's and Bruno's of them.
INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, codCityLocation, fldZipCode,
    fldWebSite, codHeading, codType, fldIsClient, fldIsSupplier, codSalesType, codChannel,
    codPriceList, codPurchaseType, fldCreditDays, fldMaxInvoiceReceptionDay, codSeller,
    fldTotalSold, txtDescription)
VALUES (6, 'AFP Futuro', 'AFP', '5566778', 1, '', '', NULL, 1, 0, 1, NULL, NULL, NULL, NULL, 0, NULL, NULL, 0,
        'Recibe los aportes a la previsión');
INSERT INTO hrsFixedDiscounts (pkyFixedDiscounts, fldName, codPaymentConcept, codCompany, codPayrollConcept,
    fldIsFixed, fldIsLaboral, fldAmount, fldNonTaxableMin, fldFormat)
VALUES (101, 'AFP Aporte Laboral', 13, 6, 1, 0, 1, 10, 0, 1),
       (102, 'AFP Riesgo Profesional', 13, 6, 1, 0, 0, 1.71, 0, 1),
       (103, 'Aporte Solidario Fijo', 13, 6, 1, 1, 1, 5, 0, 0);
INSERT INTO hrsDiscountException (pkyDiscountException, codEmployee, codFixedDiscount)
VALUES (1, 1, 101), (2, 1, 102), (3, 2, 101), (4, 2, 102), (5, 2, 103);

-- The kinds of special bonus.
INSERT INTO hrsSpecialBonusType (pkySpecialBonusType, fldName)
VALUES (1, 'Aguinaldo de Navidad'), (2, 'Segundo Aguinaldo'), (3, 'Prima Anual');
