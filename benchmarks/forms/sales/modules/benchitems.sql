-- Items for the sales note benchmark: 500 goods (keys 1001 to 1500) of the
-- category the note's tests sell, with the general price list's price,
-- their taxes and plenty of stock in the central warehouse, so that notes of
-- up to 500 distinct lines save.
WITH RECURSIVE items(n) AS (SELECT 1001 UNION ALL SELECT n + 1 FROM items WHERE n < 1500)
INSERT INTO invItem (pkyItem, fldName, codType, codFamily, fldFactoryKey, fldBarcode, fldTax, fldExempt, fldICE)
SELECT n, 'Artículo ' || n, 1, 1, 'BEN-' || n, '88' || n, 13, 0, 0 FROM items;

WITH RECURSIVE items(n) AS (SELECT 1001 UNION ALL SELECT n + 1 FROM items WHERE n < 1500)
INSERT INTO slsPriceListDetail (pkyPriceListDetail, codPriceList, codItem, fldPrice, fldDiscount)
SELECT n, 1, n, 1.25 + (n % 40) * 0.5, n % 3 FROM items;

WITH RECURSIVE items(n) AS (SELECT 1001 UNION ALL SELECT n + 1 FROM items WHERE n < 1500)
INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost)
SELECT 1, n, 100000, 500000 FROM items;
