#!/usr/bin/python3
"""Checks written gallery pages and style sheets with real parsers.

Each argument is an .html or a .css file. HTML must parse without a single
parse error in html5lib's strict mode, keep no placeholder or split marker, give every
picture an alt text, use each id once, and hold inline styles that parse as
CSS declarations. A style sheet must parse without error with tinycss2.
Prints one line per problem and exits 1 when there is any.
"""
import re
import sys

import html5lib
import tinycss2


def css_errors(nodes, where):
    found = []
    for node in nodes:
        if node.type == "error":
            found.append(f"{where}: CSS {node.message} at line {node.source_line}")
        elif node.type == "qualified-rule":
            found += css_errors(tinycss2.parse_declaration_list(node.content, skip_whitespace=True,
                                                                skip_comments=True), where)
        elif node.type == "at-rule" and node.content is not None:
            found += css_errors(tinycss2.parse_rule_list(node.content, skip_whitespace=True,
                                                         skip_comments=True), where)
    return found


def html_errors(path):
    text = open(path, encoding="utf-8").read()
    try:
        tree = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(text)
    except html5lib.html5parser.ParseError as e:
        return [f"{path}: HTML {e}"]
    found = []
    # Directives stay (in comments); placeholders and split markers do not.
    if re.search(r"\{Bvk-Soft:[^}]*\}(?!=)", text, re.IGNORECASE):
        found.append(f"{path}: a placeholder or split marker is left")
    ids = set()
    for element in tree.iter():
        if element.tag == "img" and not element.get("alt"):
            found.append(f"{path}: <img> without alt text")
        ident = element.get("id")
        if ident is not None:
            if ident in ids:
                found.append(f"{path}: id {ident} used twice")
            ids.add(ident)
        style = element.get("style")
        if style is not None:
            found += css_errors(tinycss2.parse_declaration_list(style, skip_whitespace=True), f"{path} style")
    return found


def main():
    problems = []
    for path in sys.argv[1:]:
        if path.endswith(".css"):
            rules = tinycss2.parse_stylesheet(open(path, encoding="utf-8").read(), skip_whitespace=True,
                                              skip_comments=True)
            problems += css_errors(rules, path)
        else:
            problems += html_errors(path)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
