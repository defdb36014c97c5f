"use strict";
// The index: narrows the rows as a search is typed (the search is kept in
// the page's address, ?q=, so it can be linked) and sorts them by the column
// whose header is clicked.
(function () {
    var table = document.getElementById("items");
    var body = table.tBodies[0];
    var input = document.getElementById("find");
    var count = document.getElementById("count");
    var numeric = { number: true, price: true, level: true };
    var collator = new Intl.Collator("en", { numeric: true });

    var entries = Array.prototype.map.call(body.rows, function (row, i) {
        var data = KV_ITEMS[i];
        return {
            row: row,
            number: data[0],
            foldedName: data[1],
            foldedAlternate: data[2],
            price: data[3],
            level: data[4],
            name: row.cells[2].textContent,
            alternate: row.cells[3].textContent,
            type: row.cells[4].textContent
        };
    });
    var total = entries.length;

    function itemsText(n) {
        return n === 1 ? "1 item" : n + " items";
    }

    function narrow(typed) {
        var query = KvFind.parse(typed);
        var shown = 0;
        entries.forEach(function (entry) {
            var found = KvFind.finds(query, entry.number, entry.foldedName, entry.foldedAlternate);
            entry.row.hidden = !found;
            if (found) {
                shown++;
            }
        });
        count.textContent = query.folded === "" ? itemsText(total) : shown + " of " + itemsText(total);
    }

    function keepInAddress(typed) {
        try {
            history.replaceState(null, "", typed === "" ? location.pathname
                                                      : "?q=" + encodeURIComponent(typed));
        } catch (error) {
            // Some browsers keep file:// addresses as they are; the search still works.
        }
    }

    var sortKey = "number";
    var ascending = true;

    function sortBy(key) {
        ascending = key === sortKey ? !ascending : true;
        sortKey = key;
        entries.sort(function (a, b) {
            var order = numeric[key] ? a[key] - b[key] : collator.compare(a[key], b[key]);
            if (order === 0) {
                order = a.number - b.number;
            }
            return ascending ? order : -order;
        });
        var rows = document.createDocumentFragment();
        entries.forEach(function (entry) {
            rows.appendChild(entry.row);
        });
        body.appendChild(rows);
        showSort();
    }

    function showSort() {
        Array.prototype.forEach.call(table.tHead.querySelectorAll("th"), function (header) {
            var button = header.querySelector("button[data-key]");
            if (button && button.dataset.key === sortKey) {
                header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
            } else {
                header.removeAttribute("aria-sort");
            }
        });
    }

    table.tHead.addEventListener("click", function (event) {
        var button = event.target.closest("button[data-key]");
        if (button) {
            sortBy(button.dataset.key);
        }
    });
    input.addEventListener("input", function () {
        narrow(input.value);
        keepInAddress(input.value);
    });
    // Without the script the form asks for index.html?q=…; with it, the rows
    // are already narrowed.
    input.form.addEventListener("submit", function (event) {
        event.preventDefault();
    });

    var linked = new URLSearchParams(location.search).get("q");
    if (linked !== null) {
        input.value = linked;
    }
    narrow(input.value);
    showSort();
})();
