-- The catalogue's totals line sums the stock of the listed parents by category
-- group at every row move: the index holds every column the sums read, so they
-- read only the listed parents' entries, never the table.
create index if not exists ix_bproduc_stock on bproduc (pid_key, delf, tejia, online, LarCode, Quantity);
