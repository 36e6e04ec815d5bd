-- A fourth currency whose key sorts as text between the others ("1", "10",
-- "2", "3"), for the exchange-rate forms' tests.
INSERT INTO actCurrency (pkyCurrency, fldCurrencyName, fldSymbol) VALUES (10, 'Euros', 'EUR');
