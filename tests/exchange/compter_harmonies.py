#!/usr/bin/env python3
"""Counts the chord symbols of a MusicXML score (plain or .mxl), apart from the program's reader.

Prints one number: the <harmony> elements whose kind is not "none" (N.C.), in every part.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile


def partition(chemin):
    if zipfile.is_zipfile(chemin):
        with zipfile.ZipFile(chemin) as z:
            conteneur = ET.fromstring(z.read("META-INF/container.xml"))
            racine = conteneur.find("rootfiles/rootfile").get("full-path")
            return ET.fromstring(z.read(racine))
    return ET.parse(chemin).getroot()


score = partition(sys.argv[1])
print(sum(1 for h in score.iter("harmony") if (h.findtext("kind") or "").strip() != "none"))
