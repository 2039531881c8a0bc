#!/usr/bin/env python3
"""Checks the localisation book against the game's language keys.

Every key of game/lang/LangKeyList.h (DL_LANG_KEY and DL_LANG_DATA_KEY) must have an entry with a
non-blank text in English, Russian and Spanish ("Eng", "Rus", "Spa"); the book may hold no other keys;
the placeholders ({0}, {1}, ... and #1, #2, ...) and the rich-text tags (<color=...>, </color>, <b>,
<i>, <size=...>, <H>) must be the same in the three languages, and tags must be balanced. No text may
show the code name of the game.

Usage: check_localization.py [--book FILE] [--keys FILE]
Exit status 0 when the book is clean, 1 with a list of problems otherwise.
"""
import argparse
import collections
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_BOOK = os.path.join(ROOT, "assets", "Resources", "Books", "Localization", "Localization.json")
DEFAULT_KEYS = os.path.join(ROOT, "game", "lang", "LangKeyList.h")
LANGUAGES = ("Eng", "Rus", "Spa")
PLACEHOLDER = re.compile(r"\{\d+\}|#\d+")
TAG = re.compile(r"</?(?:color|size|b|i|H)(?:=[^<>]*)?>")
CODE_NAME = re.compile(r"dreadlane", re.IGNORECASE)


def read_keys(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"//[^\n]*", "", f.read())  # comments may name the macros
    return re.findall(r"\bDL_LANG_(?:DATA_)?KEY\((\w+)\)", text)


def tag_problem(tags):
    stack = []
    for tag in tags:
        name = re.match(r"</?(\w+)", tag).group(1)
        if tag.startswith("</"):
            if not stack or stack.pop() != name:
                return "unbalanced tag " + tag
        else:
            stack.append(name)
    return "unclosed tag <%s>" % stack[-1] if stack else None


def check(book_path, keys_path):
    problems = []
    keys = read_keys(keys_path)
    if not keys:
        return ["no keys found in " + keys_path], 0
    duplicates = [k for k, n in collections.Counter(keys).items() if n > 1]
    problems += ["key listed twice: " + k for k in duplicates]
    try:
        with open(book_path, encoding="utf-8") as f:
            book = json.load(f)
    except (OSError, ValueError) as e:
        return ["cannot read %s: %s" % (book_path, e)], len(keys)
    words = book.get("Words") if isinstance(book, dict) else None
    if not isinstance(words, dict):
        return ["%s has no \"Words\" object" % book_path], len(keys)

    known = set(keys)
    for key in keys:
        entry = words.get(key)
        if not isinstance(entry, dict):
            problems.append("%s: missing" % key)
            continue
        texts = {}
        for lang in LANGUAGES:
            text = entry.get(lang)
            if not isinstance(text, str) or not text.strip():
                problems.append("%s.%s: missing or empty" % (key, lang))
                continue
            if CODE_NAME.search(text):
                problems.append("%s.%s: shows the code name" % (key, lang))
            problem = tag_problem(TAG.findall(text))
            if problem:
                problems.append("%s.%s: %s" % (key, lang, problem))
            texts[lang] = text
        if len(texts) < 2:
            continue
        base_lang = "Eng" if "Eng" in texts else next(iter(texts))
        base = texts[base_lang]
        for lang, text in texts.items():
            if lang == base_lang:
                continue
            if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(base)):
                problems.append("%s.%s: placeholders %s differ from %s %s" % (
                    key, lang, sorted(PLACEHOLDER.findall(text)), base_lang, sorted(PLACEHOLDER.findall(base))))
            if TAG.findall(text) != TAG.findall(base):
                problems.append("%s.%s: tags %s differ from %s %s" % (
                    key, lang, TAG.findall(text), base_lang, TAG.findall(base)))
        extra = set(entry) - set(LANGUAGES)
        if extra:
            problems.append("%s: unknown members %s" % (key, sorted(extra)))
    problems += ["%s: in the book but not a language key" % k for k in sorted(set(words) - known)]
    return problems, len(keys)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--book", default=DEFAULT_BOOK)
    parser.add_argument("--keys", default=DEFAULT_KEYS)
    args = parser.parse_args()
    problems, count = check(args.book, args.keys)
    for p in problems:
        print(p)
    if problems:
        print("%d problem(s) in %s" % (len(problems), args.book))
        return 1
    print("ok: %d keys in three languages" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
