"use strict";
// Finding as the viewer's find field finds: both texts are decomposed
// (NFD), their combining marks dropped, case-folded and trimmed; a search
// finds a name that contains it, and a search of decimal digits only also
// finds the item of that number ("007" finds item 7).
var KvFind = (function () {
    var marks = /\p{M}/gu;
    var ends = /^[\t\n\v\f\r\u0085\p{Z}]+|[\t\n\v\f\r\u0085\p{Z}]+$/gu;
    var decimalDigit = /^\p{Nd}$/u;
    var largest = 2147483647;

    function foldCharacter(c) {
        // The exceptions come with the catalogue's data, made from the same
        // tables the viewer folds with.
        if (typeof KV_FOLD_EXCEPTIONS !== "undefined"
            && Object.prototype.hasOwnProperty.call(KV_FOLD_EXCEPTIONS, c)) {
            return KV_FOLD_EXCEPTIONS[c];
        }
        var lower = c.toLowerCase();
        // A lower case of more than one character is no case fold.
        return Array.from(lower).length === 1 ? lower : c;
    }

    function fold(text) {
        var kept = text.normalize("NFD").replace(marks, "");
        var folded = "";
        for (var c of kept) {
            folded += foldCharacter(c);
        }
        return folded.replace(ends, "");
    }

    function digitValue(unit) {
        var code = unit.charCodeAt(0);
        if (code >= 48 && code <= 57) {
            return code - 48;
        }
        // Decimal digits come in runs of zero to nine.
        var start = code;
        while (decimalDigit.test(String.fromCharCode(start - 1))) {
            start--;
        }
        return (code - start) % 10;
    }

    function parse(typed) {
        var query = { folded: fold(typed), itemIndex: null };
        if (query.folded === "") {
            return query;
        }
        var number = 0;
        // Unit by unit: a digit beyond the basic plane is no digit here,
        // as it is none to the viewer.
        for (var i = 0; i < query.folded.length; i++) {
            var unit = query.folded[i];
            if (!decimalDigit.test(unit)) {
                return query;
            }
            number = Math.min(number * 10 + digitValue(unit), largest + 1);
        }
        if (number <= largest) {
            query.itemIndex = number;
        }
        return query;
    }

    // An empty search finds every item; an empty name finds nothing.
    function finds(query, itemIndex, foldedName, foldedAlternate) {
        if (query.folded === "" || query.itemIndex === itemIndex) {
            return true;
        }
        return (foldedName !== "" && foldedName.indexOf(query.folded) >= 0)
            || (foldedAlternate !== "" && foldedAlternate.indexOf(query.folded) >= 0);
    }

    return { fold: fold, parse: parse, finds: finds };
})();
