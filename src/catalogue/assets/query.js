"use strict";
// The viewer's find language: the text is split into terms at white space (a
// pair of double quotes keeps what is between them in one term), and every
// term must hold.
//
//   FIELD OP NUMBER   price>=1000, reqlevel<30 (OP one of = != < <= > >=)
//   FIELD:TEXT        description:dwarves, name:"iron sword" (text fields)
//   has:recipe  is:draft  is:smithing
//   changed:LABEL new:LABEL (the viewer's history store: none here)
//
// FIELD is ItemIndex or a field of KV_QUERY_FIELDS, in any case. Any other
// term is a name term, found as KvFind finds a search. A bad term ends the
// query there: the terms before it still hold, and the error says why.
var KvQuery = (function () {
    var space = /^[\t\n\v\f\r\u0085\p{Z}]$/u;
    var asciiLetter = /^[A-Za-z]$/;
    var fieldCharacter = /^[A-Za-z0-9_]$/;
    var operators = ["<=", ">=", "!=", "=", "<", ">"];
    var smallest = -(2n ** 63n), largest = 2n ** 63n - 1n;

    function fill(template, first, second) {
        return template.replace(/%([12])/g, function (all, n) {
            return n === "1" ? first : second;
        });
    }

    // Split as the viewer splits, unit by unit.
    function tokens(typed) {
        var found = [];
        var i = 0;
        while (i < typed.length) {
            if (space.test(typed[i])) {
                i++;
                continue;
            }
            var begin = i, quoted = false;
            for (; i < typed.length && (quoted || !space.test(typed[i])); i++) {
                if (typed[i] === "\"") {
                    quoted = !quoted;
                }
            }
            found.push({ text: typed.slice(begin, i), openQuote: quoted });
        }
        return found;
    }

    function withoutQuotes(text) {
        return text.replace(/"/g, "");
    }

    // The length of the field name a property term starts with; 0 for a name term.
    function fieldLength(term) {
        if (term === "" || !asciiLetter.test(term[0])) {
            return 0;
        }
        var i = 1;
        while (i < term.length && fieldCharacter.test(term[i])) {
            i++;
        }
        return i < term.length && ":=!<>".indexOf(term[i]) >= 0 ? i : 0;
    }

    // Case-insensitive as the viewer compares words: character by character.
    function sameWord(text, word) {
        if (text.length !== word.length) {
            return false;
        }
        for (var i = 0; i < text.length; i++) {
            var c = text[i];
            var lower = c === "\u017f" ? "s" : c === "\u212a" ? "k" : c.toLowerCase();
            if (lower !== word[i]) {
                return false;
            }
        }
        return true;
    }

    // A decimal integer with an optional sign that 64 bits hold.
    function numberOf(text) {
        if (!/^[+-]?[0-9]+$/.test(text)) {
            return null;
        }
        var value = BigInt(text);
        return value < smallest || value > largest ? null : Number(value);
    }

    function parse(typed) {
        var query = { terms: [], error: null, needsRecords: false };
        var found = tokens(typed);
        for (var index = 0; index < found.length; index++) {
            var token = found[index];
            var fail = function (message) {
                query.error = { term: index, message: message };
                return query;
            };
            if (token.openQuote) {
                return fail(fill(KV_TEXTS.notATerm, token.text));
            }
            var nameLength = fieldLength(token.text);
            if (nameLength === 0) {
                var name = KvFind.parse(withoutQuotes(token.text));
                if (name.folded !== "") {
                    query.terms.push({ kind: "name", name: name });
                }
                continue;
            }
            var fieldName = token.text.slice(0, nameLength);
            var lowerName = fieldName.toLowerCase();
            var rest = token.text.slice(nameLength);
            if (rest[0] === ":") {
                var value = withoutQuotes(rest.slice(1));
                if (lowerName === "has") {
                    if (!sameWord(value, "recipe")) {
                        return fail(fill(KV_TEXTS.notATerm, token.text));
                    }
                    query.terms.push({ kind: "recipe" });
                    query.needsRecords = true;
                    continue;
                }
                if (lowerName === "changed" || lowerName === "new") {
                    if (value === "") {
                        return fail(fill(KV_TEXTS.notATerm, token.text));
                    }
                    // Only the viewer keeps versions: the term keeps nothing.
                    query.terms.push({ kind: "version" });
                    if (!query.versionError) {
                        query.versionError = fill(KV_TEXTS.noHistoryStore, lowerName + ":" + value);
                    }
                    continue;
                }
                if (lowerName === "is") {
                    if (sameWord(value, "draft")) {
                        query.terms.push({ kind: "draft" });
                    } else if (sameWord(value, "smithing")) {
                        query.terms.push({ kind: "smithing" });
                    } else {
                        return fail(fill(KV_TEXTS.notATerm, token.text));
                    }
                    query.needsRecords = true;
                    continue;
                }
            }
            var field = null; // ItemIndex
            if (lowerName !== "itemindex") {
                if (!Object.prototype.hasOwnProperty.call(KV_QUERY_FIELDS, lowerName)) {
                    return fail(fill(KV_TEXTS.unknownField, fieldName));
                }
                field = KV_QUERY_FIELDS[lowerName];
            }
            var textField = field !== null && field[1] === "text";
            if (rest[0] === ":") {
                var folded = KvFind.fold(withoutQuotes(rest.slice(1)));
                if (!textField || folded === "") {
                    return fail(fill(KV_TEXTS.notATerm, token.text));
                }
                query.terms.push({ kind: "contains", field: field[0], folded: folded });
                query.needsRecords = query.needsRecords || (field[0] !== "Name" && field[0] !== "NameAlternate");
                continue;
            }
            var op = operators.find(function (spelling) { return rest.startsWith(spelling); });
            var number = op ? numberOf(withoutQuotes(rest.slice(op.length))) : null;
            if (textField || number === null) {
                return fail(fill(KV_TEXTS.notATerm, token.text));
            }
            query.terms.push({ kind: "compare", field: field && field[0], op: op, number: number });
            query.needsRecords = query.needsRecords || field !== null;
        }
        return query;
    }

    // What is said beside the search box: the bad term, or a term nothing here answers.
    function errorText(query) {
        if (query.error) {
            return fill(KV_TEXTS.inTerm, query.error.message, String(query.error.term + 1));
        }
        return query.versionError || "";
    }

    function compare(value, op, number) {
        switch (op) {
        case "=": return value === number;
        case "!=": return value !== number;
        case "<": return value < number;
        case "<=": return value <= number;
        case ">": return value > number;
        default: return value >= number;
        }
    }

    // Whether every term holds for the item: `item` a row of KV_ITEMS at
    // `row`, `records` what KvQuery.records made of KV_RECORDS (when the
    // query needs it).
    function holds(query, item, row, records) {
        var terms = query.terms;
        for (var i = 0; i < terms.length; i++) {
            var term = terms[i];
            switch (term.kind) {
            case "name":
                if (!KvFind.finds(term.name, item[0], item[3], item[4])) {
                    return false;
                }
                break;
            case "compare":
                if (!compare(term.field === null ? item[0] : records.number(term.field, row), term.op, term.number)) {
                    return false;
                }
                break;
            case "contains":
                var text = term.field === "Name" ? item[3] : term.field === "NameAlternate" ? item[4]
                                                                                             : records.text(term.field, row);
                if (text.indexOf(term.folded) < 0) {
                    return false;
                }
                break;
            case "recipe":
                if (!records.recipe[row]) {
                    return false;
                }
                break;
            case "draft":
                if (records.number("DraftOf", row) === 0) {
                    return false;
                }
                break;
            case "smithing":
                if (!records.smithing[row]) {
                    return false;
                }
                break;
            default:
                return false;
            }
        }
        return true;
    }

    // KV_RECORDS made ready for holds(): each field's values by row.
    function records(data, count) {
        var numbers = {}, texts = {};
        // [row, value, row, value, ...] into `values`, by row.
        var byRow = function (pairs, values) {
            for (var i = 0; i < pairs.length; i += 2) {
                values[pairs[i]] = pairs[i + 1];
            }
            return values;
        };
        Object.keys(data.numbers).forEach(function (name) {
            numbers[name] = byRow(data.numbers[name], new Int32Array(count));
        });
        Object.keys(data.texts).forEach(function (name) {
            texts[name] = byRow(data.texts[name], new Array(count).fill(""));
        });
        var flags = function (rows) {
            var set = new Uint8Array(count);
            rows.forEach(function (row) { set[row] = 1; });
            return set;
        };
        return {
            number: function (name, row) { return numbers[name][row]; },
            text: function (name, row) { return texts[name][row]; },
            recipe: flags(data.recipe),
            smithing: flags(data.smithing),
        };
    }

    return { parse: parse, errorText: errorText, holds: holds, records: records };
})();
