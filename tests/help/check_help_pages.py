#!/usr/bin/env python3
"""Checks the help pages as one system's build made them, both languages.

Every page is HTML5 (the doctype first, lang of its folder, a character
set, a viewport), has a title, links to the same page in the other
language and (but the contents page itself) back to the contents; every
link and picture resolves, every picture is a PNG with a text alternative,
and no mark for one system is left. On Windows the other language is the
other help file (ms-its:OTHER.CHM::/page.html) and, given a compiled help
file per language, it holds every file its pages use and its contents
name. Prints every fault; exits 1 when there is one.

Usage: check_help_pages.py --system linux|windows [--chm LANG=FILE --chmls PATH]... EN_FOLDER DE_FOLDER
"""

import argparse
import html.parser
import pathlib
import re
import subprocess
import sys
import urllib.parse

LANGUAGES = ("en", "de")
CHM_NAMES = {"en": "English.CHM", "de": "German.CHM"}
CONTENTS = "index.html"
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


class Page(html.parser.HTMLParser):
    """The parts of one page the checks read."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.html_lang = None
        self.charset = False
        self.viewport = None
        self.title = ""
        self.links = []  # (href, hreflang)
        self.images = []  # (src, alt)
        self.stylesheets = []
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "html":
            self.html_lang = attributes.get("lang")
        elif tag == "meta":
            if attributes.get("charset", "").lower() == "utf-8":
                self.charset = True
            if attributes.get("name") == "viewport":
                self.viewport = attributes.get("content", "")
        elif tag == "title":
            self._in_title = True
        elif tag == "a" and "href" in attributes:
            self.links.append((attributes["href"], attributes.get("hreflang")))
        elif tag == "img":
            self.images.append((attributes.get("src", ""), attributes.get("alt")))
        elif tag == "link" and attributes.get("rel") == "stylesheet":
            self.stylesheets.append(attributes.get("href", ""))

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def chm_files(chmls, chm):
    """The files a compiled help file holds, as /paths."""
    listing = subprocess.run([chmls, str(chm)], capture_output=True, text=True, check=True).stdout
    return {line.split()[-1] for line in listing.splitlines()
            if re.match(r"^\s*\d+\s+\d+\s+\d+\s+/", line)}


def check(system, folders, chms, chmls):
    faults = []
    pages = {language: sorted(p.name for p in folders[language].glob("*.html"))
             for language in LANGUAGES}
    if pages["en"] != pages["de"]:
        faults.append(f"the languages have other pages: {pages['en']} and {pages['de']}")
    if CONTENTS not in pages["en"]:
        faults.append(f"no {CONTENTS}")
    for language in LANGUAGES:
        other = LANGUAGES[1 - LANGUAGES.index(language)]
        folder = folders[language]
        used = set()  # files of the folder the pages use, as /paths
        for name in pages[language]:
            where = f"{language}/{name}"
            path = folder / name
            text = path.read_text(encoding="utf-8")
            page = Page()
            page.feed(text)
            if not text.startswith("<!DOCTYPE html>\n"):
                faults.append(f"{where}: does not start with <!DOCTYPE html>")
            if page.html_lang != language:
                faults.append(f"{where}: <html lang> is {page.html_lang!r}, not {language!r}")
            if not page.charset:
                faults.append(f"{where}: no <meta charset=\"utf-8\">")
            if not page.viewport or "width=device-width" not in page.viewport:
                faults.append(f"{where}: no viewport of the device's width")
            if not page.title.strip():
                faults.append(f"{where}: no title")
            if re.search(r'class="(windows|linux)-only"', text):
                faults.append(f"{where}: a mark for one system is left")
            used.add("/" + name)
            for sheet in page.stylesheets:
                faults += resolve_local(where, folder, sheet, used)
            other_page = False
            contents = False
            for href, hreflang in page.links:
                parts = urllib.parse.urlsplit(href)
                if parts.scheme == "ms-its":
                    match = re.fullmatch(r"ms-its:([^:]+)::/(.+)", href)
                    if system != "windows" or not match:
                        faults.append(f"{where}: link {href} is not one to the other help file")
                        continue
                    target_language = next((l for l, chm in CHM_NAMES.items()
                                            if chm == match.group(1)), None)
                    if target_language != other or not (folders[other] / match.group(2)).is_file():
                        faults.append(f"{where}: link {href} leads nowhere")
                        continue
                    other_page |= match.group(2) == name and hreflang == other
                elif parts.scheme or parts.netloc:
                    faults.append(f"{where}: link {href} leaves the help")
                elif parts.path:
                    faults += resolve_local(where, folder, parts.path, used)
                    target = (folder / parts.path).resolve()
                    other_page |= (target == (folders[other] / name).resolve() and hreflang == other)
                    contents |= target == (folder / CONTENTS).resolve()
            if not other_page:
                faults.append(f"{where}: no link to the same page in {other}")
            if name != CONTENTS and not contents:
                faults.append(f"{where}: no way back to {CONTENTS}")
            for src, alt in page.images:
                if not alt or not alt.strip():
                    faults.append(f"{where}: the picture {src} has no text alternative")
                picture_faults = resolve_local(where, folder, src, used)
                faults += picture_faults
                if not picture_faults and (folder / src).read_bytes()[:8] != PNG_MAGIC:
                    faults.append(f"{where}: the picture {src} is not a PNG file")
        if language in chms:
            held = chm_files(chmls, chms[language])
            contents_file = folder / f"{CHM_NAMES[language][:-4]}.hhc"
            named = set()
            if contents_file.is_file():
                named = {"/" + local for local in re.findall(
                    r'<param name="Local" value="([^"]+)">',
                    contents_file.read_text(encoding="cp1252"))}
            for missing in sorted((used | named) - held):
                faults.append(f"{CHM_NAMES[language]} lacks {missing}")
    return faults


def resolve_local(where, folder, reference, used):
    """A relative reference of a page in `folder`: [] when it names a file
    there or in the other language's folder beside it, else the fault."""
    target = (folder / urllib.parse.unquote(reference)).resolve()
    if not target.is_file():
        return [f"{where}: {reference} does not exist"]
    try:
        used.add("/" + target.relative_to(folder.resolve()).as_posix())
    except ValueError:
        pass  # the other language's folder
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--system", choices=("linux", "windows"), required=True)
    parser.add_argument("--chm", action="append", default=[], metavar="LANG=FILE")
    parser.add_argument("--chmls", default="chmls")
    parser.add_argument("folders", nargs=2, type=pathlib.Path)
    arguments = parser.parse_args()
    folders = dict(zip(LANGUAGES, arguments.folders))
    chms = dict(entry.split("=", 1) for entry in arguments.chm)
    faults = check(arguments.system, folders, chms, arguments.chmls)
    for fault in faults:
        print(f"FAIL: {fault}")
    pages = sum(1 for language in LANGUAGES for _ in folders[language].glob("*.html"))
    print(f"{arguments.system}: {pages} pages checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
