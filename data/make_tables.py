#!/usr/bin/env python3
"""Writes the shipped conversion tables (*.dat) from exact unit definitions.

Every unit is defined by its exact size in SI units (a Fraction built from the legal
definitions), every conversion is written in both directions (but for the pairs whose small
direction the field cannot hold: their large direction alone), and each factor is the exact
ratio written in the 15 columns of the factor field: exactly when it fits, in the
repeating-digit form (3.333E-01) when it is a decimal with one repeating digit, otherwise
rounded to the most digits the field holds. The script checks what a reader will make of each
factor text before it writes anything, so a table that reads back wrong is never written.

It writes the symbol list miv.sym as well: what miv -c takes for a unit.

Run from anywhere: python3 data/make_tables.py   (the tables are written next to this file)
                   python3 data/make_tables.py --check   (only compares)
                   python3 data/make_tables.py --left-out   (the everyday pairs left out or one way)
"""

from decimal import Decimal, getcontext
from fractions import Fraction as F
from pathlib import Path
import sys

getcontext().prec = 60

FROM_WIDTH, TO_WIDTH, FACTOR_WIDTH, CATEGORY_WIDTH = 35, 35, 15, 20
# The conversion list shows "from »» to" padded to 58 columns before the category.
LIST_WIDTH = 54
GROUP_LIMIT = 250
# How far a factor may read from the exact ratio, and a pair's product from 1.
FACTOR_TOLERANCE = 4e-13
PAIR_TOLERANCE = 5e-13

PI = F(Decimal("3.14159265358979323846264338327950288419716939937510"))


def d(text):
    return F(Decimal(text))


# --- exact definitions, in SI units -------------------------------------------------------

INCH = d("0.0254")
FOOT = 12 * INCH
YARD = 3 * FOOT
MILE = 1760 * YARD
SURVEY_FOOT = F(1200, 3937)
POUND = d("0.45359237")
OUNCE = POUND / 16
GRAIN = POUND / 7000
TROY_OUNCE = 480 * GRAIN
GRAVITY = d("9.80665")
POUND_FORCE = POUND * GRAVITY
GALLON_US = 231 * INCH**3
GALLON_IMP = d("0.00454609")
CAL_TH = d("4.184")
CAL_IT = d("4.1868")
BTU_IT = d("1055.05585262")
HOUR = 3600
DAY = 24 * HOUR
ATMOSPHERE = 101325
MMHG = d("13595.1") * GRAVITY / 1000
INHG = d("13595.1") * GRAVITY * INCH
ELECTRON_VOLT = d("1.602176634E-19")
AVOGADRO = d("6.02214076E23")
LIGHT_SPEED = 299792458
AU = 149597870700
LIGHT_YEAR = LIGHT_SPEED * d("365.25") * DAY

TEMPERATURE = {"degrees Celsius", "degrees Fahrenheit", "kelvins", "degrees Rankine",
               "Celsius, degrees", "Fahrenheit, degrees", "Rankine, degrees"}
TEMPERATURE_WORDS = ("celsius", "fahrenheit", "kelvin", "rankine")

# name -> (quantity, size in SI units). Names are spelt one way in every table.
UNITS = {}


def unit(quantity, name, size):
    assert name not in UNITS, name
    UNITS[name] = (quantity, F(size))


def units(quantity, *pairs):
    for name, size in pairs:
        unit(quantity, name, size)


units("length",
      ("metres", 1), ("centimetres", F(1, 100)), ("millimetres", F(1, 1000)),
      ("kilometres", 1000), ("micrometres", F(1, 10**6)), ("nanometres", F(1, 10**9)),
      ("angstroms", F(1, 10**10)), ("inches", INCH), ("feet", FOOT), ("yards", YARD),
      ("miles (statute)", MILE), ("nautical miles", 1852), ("fathoms", 6 * FOOT),
      ("chains (Gunter's)", 66 * FOOT), ("links (Gunter's)", 66 * FOOT / 100),
      ("furlongs", 660 * FOOT), ("rods", d("16.5") * FOOT), ("hands", 4 * INCH),
      ("mils (thou, 0.001 inch)", INCH / 1000), ("points (desktop, 1/72 in)", INCH / 72),
      ("picas (desktop, 1/6 in)", INCH / 6), ("feet (US survey)", SURVEY_FOOT),
      ("miles (US survey)", 5280 * SURVEY_FOOT), ("light-years", LIGHT_YEAR),
      ("petametres", 10**15), ("parsecs", 648000 / PI * AU), ("astronomical units", AU), ("gigametres", 10**9),
      ("light-seconds", LIGHT_SPEED))

units("area",
      ("square metres", 1), ("square centimetres", F(1, 10**4)),
      ("square millimetres", F(1, 10**6)), ("square kilometres", 10**6), ("hectares", 10**4),
      ("ares", 100), ("square inches", INCH**2), ("square feet", FOOT**2),
      ("square yards", YARD**2), ("acres", 4840 * YARD**2), ("square miles", MILE**2))

units("volume",
      ("cubic metres", 1), ("litres", F(1, 1000)), ("millilitres", F(1, 10**6)),
      ("cubic centimetres", F(1, 10**6)), ("cubic decimetres", F(1, 1000)),
      ("megalitres", 1000), ("cubic inches", INCH**3), ("cubic feet", FOOT**3),
      ("cubic yards", YARD**3), ("gallons (US)", GALLON_US),
      ("quarts (US liquid)", GALLON_US / 4), ("pints (US liquid)", GALLON_US / 8),
      ("cups (US customary)", GALLON_US / 16), ("fluid ounces (US)", GALLON_US / 128),
      ("tablespoons (US)", GALLON_US / 256), ("teaspoons (US)", GALLON_US / 768),
      ("gallons (imperial)", GALLON_IMP), ("quarts (imperial)", GALLON_IMP / 4),
      ("pints (imperial)", GALLON_IMP / 8), ("fluid ounces (imperial)", GALLON_IMP / 160),
      ("barrels (US oil, 42 gal)", 42 * GALLON_US),
      ("bushels (US, 2150.42 cu in)", d("2150.42") * INCH**3),
      ("acre-feet", 43560 * FOOT**3), ("cups (metric, 250 mL)", F(1, 4000)),
      ("cups (US legal, 240 mL)", F(240, 10**6)), ("tablespoons (metric, 15 mL)", F(15, 10**6)),
      ("teaspoons (metric, 5 mL)", F(5, 10**6)))

units("mass",
      ("kilograms", 1), ("grams", F(1, 1000)), ("milligrams", F(1, 10**6)),
      ("micrograms", F(1, 10**9)), ("tonnes (metric)", 1000),
      ("pounds (avoirdupois)", POUND), ("ounces (avoirdupois)", OUNCE), ("grains", GRAIN),
      ("ounces (troy)", TROY_OUNCE), ("pounds (troy)", 12 * TROY_OUNCE),
      ("pennyweights (troy)", TROY_OUNCE / 20), ("stones", 14 * POUND),
      ("tons (short, 2000 lb)", 2000 * POUND), ("tons (long, 2240 lb)", 2240 * POUND),
      ("hundredweights (short, 100 lb)", 100 * POUND),
      ("hundredweights (long, 112 lb)", 112 * POUND), ("carats (metric)", F(2, 10**4)),
      ("slugs", POUND_FORCE / FOOT), ("sticks of butter (US, 1/4 lb)", POUND / 4))

units("force",
      ("newtons", 1), ("kilonewtons", 1000), ("dynes", F(1, 10**5)),
      ("pounds-force", POUND_FORCE), ("ounces-force", POUND_FORCE / 16),
      ("kilograms-force", GRAVITY), ("kips (1000 lbf)", 1000 * POUND_FORCE),
      ("poundals", POUND * FOOT), ("tons-force (short)", 2000 * POUND_FORCE))

units("pressure",
      ("pascals", 1), ("kilopascals", 1000), ("megapascals", 10**6), ("bars", 10**5),
      ("millibars", 100), ("hectopascals", 100),
      ("atmospheres (standard)", ATMOSPHERE), ("torrs", F(ATMOSPHERE, 760)),
      ("pounds per square inch", POUND_FORCE / INCH**2),
      ("pounds per square foot", POUND_FORCE / FOOT**2),
      ("kips per square inch", 1000 * POUND_FORCE / INCH**2),
      ("millimetres of mercury", MMHG), ("inches of mercury", INHG),
      ("inches of water", GRAVITY * 1000 * INCH),
      ("kilograms-force per sq cm", GRAVITY * 10**4))

units("energy",
      ("joules", 1), ("kilojoules", 1000), ("megajoules", 10**6), ("gigajoules", 10**9),
      ("calories (thermochemical)", CAL_TH), ("kilocalories (thermochemical)", 1000 * CAL_TH),
      ("calories (IT)", CAL_IT), ("kilocalories (IT)", 1000 * CAL_IT),
      ("BTU (IT)", BTU_IT), ("watt-hours", HOUR), ("kilowatt-hours", 1000 * HOUR),
      ("foot-pounds-force", FOOT * POUND_FORCE), ("ergs", F(1, 10**7)),
      ("therms (US)", 105480400), ("electronvolts", ELECTRON_VOLT),
      ("attojoules", F(1, 10**18)), ("kiloelectronvolts", 1000 * ELECTRON_VOLT),
      ("megaelectronvolts", 10**6 * ELECTRON_VOLT), ("femtojoules", F(1, 10**15)),
      ("picojoules", F(1, 10**12)), ("tonnes of TNT", CAL_TH * 10**9))

units("power",
      ("watts", 1), ("kilowatts", 1000), ("megawatts", 10**6),
      ("horsepower (mechanical)", 550 * FOOT * POUND_FORCE),
      ("horsepower (metric)", 75 * GRAVITY), ("horsepower (electrical)", 746),
      ("BTU (IT) per hour", BTU_IT / HOUR),
      ("tons of refrigeration", 12000 * BTU_IT / HOUR),
      ("kilocalories (IT) per hour", 1000 * CAL_IT / HOUR),
      ("foot-pounds-force per second", FOOT * POUND_FORCE), ("ergs per second", F(1, 10**7)))

units("speed",
      ("metres per second", 1), ("kilometres per hour", F(1000, HOUR)),
      ("miles per hour", MILE / HOUR), ("knots", F(1852, HOUR)),
      ("feet per second", FOOT), ("feet per minute", FOOT / 60),
      ("metres per minute", F(1, 60)))

units("acceleration",
      ("metres per second squared", 1), ("feet per second squared", FOOT),
      ("standard gravities (g)", GRAVITY), ("cm per second squared", F(1, 100)),
      ("km per hour per second", F(1000, HOUR)))

units("density",
      ("kilograms per cubic metre", 1), ("grams per cubic centimetre", 1000),
      ("kilograms per litre", 1000), ("tonnes per cubic metre", 1000),
      ("pounds per cubic foot", POUND / FOOT**3), ("pounds per cubic inch", POUND / INCH**3),
      ("pounds per gallon (US)", POUND / GALLON_US),
      ("pounds per gallon (imperial)", POUND / GALLON_IMP),
      ("ounces per cubic inch", OUNCE / INCH**3))

units("flow",
      ("cubic metres per second", 1), ("cubic metres per hour", F(1, HOUR)),
      ("cubic metres per day", F(1, DAY)), ("litres per second", F(1, 1000)),
      ("litres per minute", F(1, 60000)), ("gallons (US) per minute", GALLON_US / 60),
      ("gallons (imperial) per minute", GALLON_IMP / 60),
      ("cubic feet per minute", FOOT**3 / 60), ("cubic feet per second", FOOT**3),
      ("barrels (US oil) per day", 42 * GALLON_US / DAY))

units("torque",
      ("newton metres", 1), ("newton centimetres", F(1, 100)),
      ("pound-force feet", POUND_FORCE * FOOT), ("pound-force inches", POUND_FORCE * INCH),
      ("ounce-force inches", POUND_FORCE * INCH / 16),
      ("kilogram-force metres", GRAVITY), ("dyne centimetres", F(1, 10**7)))

units("angle",
      ("degrees", PI / 180), ("radians", 1), ("grads (gons)", PI / 200),
      ("minutes of arc", PI / 180 / 60), ("seconds of arc", PI / 180 / 3600),
      ("revolutions", 2 * PI), ("mils (angular, 6400 per turn)", 2 * PI / 6400))

units("time",
      ("seconds", 1), ("milliseconds", F(1, 1000)), ("minutes", 60), ("hours", HOUR),
      ("days", DAY), ("weeks", 7 * DAY), ("fortnights", 14 * DAY),
      ("years (Julian, 365.25 days)", d("365.25") * DAY),
      ("months (mean Gregorian)", d("365.2425") * DAY / 12))

units("data",
      ("bits", 1), ("bytes", 8), ("kilobits", 1000), ("megabits", 10**6),
      ("gigabits", 10**9), ("kilobytes", 8000), ("megabytes", 8 * 10**6),
      ("gigabytes", 8 * 10**9), ("terabytes", 8 * 10**12), ("kibibytes", 8 * 2**10),
      ("mebibytes", 8 * 2**20), ("gibibytes", 8 * 2**30), ("tebibytes", 8 * 2**40))

units("fuel economy",
      ("miles per gallon (US)", MILE / GALLON_US),
      ("miles per gallon (imperial)", MILE / GALLON_IMP),
      ("kilometres per litre", F(1000, F(1, 1000))))

units("frequency",
      ("hertz", 1), ("kilohertz", 1000), ("megahertz", 10**6),
      ("revolutions per minute", F(1, 60)), ("radians per second", 1 / (2 * PI)))

units("electric charge",
      ("coulombs", 1), ("ampere-hours", HOUR), ("milliampere-hours", F(HOUR, 1000)),
      ("abcoulombs", 10), ("faradays (mole of electrons)", ELECTRON_VOLT * AVOGADRO))

units("molar energy",
      ("kilojoules per mole", 1000), ("kilocalories (th) per mole", 1000 * CAL_TH),
      ("electronvolts per particle", ELECTRON_VOLT * AVOGADRO))

units("radiation",
      ("curies", d("3.7E10")), ("gigabecquerels", 10**9), ("becquerels", 1),
      ("megabecquerels", 10**6), ("rads", F(1, 100)), ("grays", 1), ("centigrays", F(1, 100)),
      ("rems", F(1, 100)), ("sieverts", 1), ("millisieverts", F(1, 1000)),
      ("roentgens", d("2.58E-4")), ("millicoulombs per kilogram", F(1, 1000)))

units("viscosity",
      ("poises", F(1, 10)), ("centipoises", F(1, 1000)), ("pascal seconds", 1),
      ("millipascal seconds", F(1, 1000)), ("stokes", F(1, 10**4)),
      ("centistokes", F(1, 10**6)), ("square millimetres per second", F(1, 10**6)),
      ("square centimetres per second", F(1, 10**4)))

units("magnetism",
      ("gauss", F(1, 10**4)), ("teslas", 1), ("milliteslas", F(1, 1000)),
      ("maxwells", F(1, 10**8)), ("webers", 1), ("microwebers", F(1, 10**6)),
      ("oersteds", 1000 / (4 * PI)), ("amperes per metre", 1))

units("light",
      ("lux", 1), ("foot-candles", 1 / FOOT**2), ("phots", 10**4),
      ("candelas per square metre", 1), ("foot-lamberts", 1 / (PI * FOOT**2)),
      ("stilbs", 10**4))

units("heat",
      ("BTU (IT) per pound", BTU_IT / POUND), ("kilojoules per kilogram", 1000),
      ("BTU (IT) per pound degree F", BTU_IT / POUND * F(9, 5)),
      ("kJ per kilogram kelvin", 1000),
      ("BTU (IT) per hour foot degree F", BTU_IT / HOUR / FOOT * F(9, 5)),
      ("watts per metre kelvin", 1))

units("temperature interval",
      ("kelvin steps (interval)", 1), ("Rankine steps (interval)", F(5, 9)),
      ("Celsius steps (interval)", 1), ("Fahrenheit steps (interval)", F(5, 9)))

for name in TEMPERATURE:
    unit("temperature", name, 0)



# --- the tables: pairs of units, each written in both directions -------------------------

METRIC = {
    "length": [
        ("inches", "centimetres"), ("inches", "millimetres"), ("feet", "metres"),
        ("feet", "centimetres"), ("yards", "metres"), ("miles (statute)", "kilometres"),
        ("nautical miles", "kilometres"), ("nautical miles", "miles (statute)"),
        ("feet", "inches"), ("yards", "feet"), ("yards", "inches"),
        ("fathoms", "metres"),
        ("fathoms", "feet"), ("chains (Gunter's)", "metres"), ("chains (Gunter's)", "yards"),
        ("links (Gunter's)", "metres"), ("furlongs", "metres"), ("rods", "metres"), ("hands", "centimetres"), ("mils (thou, 0.001 inch)", "millimetres"),
        ("mils (thou, 0.001 inch)", "micrometres"), ("kilometres", "metres"),
        ("metres", "centimetres"), ("metres", "millimetres"), ("centimetres", "millimetres"),
        ("millimetres", "micrometres"), ("micrometres", "nanometres"),
        ("angstroms", "nanometres"), ("points (desktop, 1/72 in)", "millimetres"),
        ("picas (desktop, 1/6 in)", "millimetres"), ("feet (US survey)", "metres"),
        ("feet (US survey)", "feet"), ("miles (US survey)", "kilometres")],
    "area": [
        ("square inches", "square centimetres"), ("square feet", "square metres"),
        ("square yards", "square metres"), ("acres", "hectares"),
        ("square miles", "square kilometres"), ("square miles", "acres"),
        ("square feet", "square inches"),
        ("square yards", "square feet"), ("hectares", "square metres"),
        ("square kilometres", "hectares"), ("square metres", "square centimetres"),
        ("ares", "square metres"), ("square centimetres", "square millimetres"),
        ("square kilometres", "square metres"), ("hectares", "ares")],
    "volume": [
        ("gallons (US)", "litres"), ("gallons (imperial)", "litres"),
        ("gallons (imperial)", "gallons (US)"), ("quarts (US liquid)", "litres"),
        ("pints (US liquid)", "litres"), ("pints (imperial)", "litres"),
        ("quarts (imperial)", "litres"), ("cups (US customary)", "litres"),
        ("fluid ounces (US)", "millilitres"), ("fluid ounces (imperial)", "millilitres"),
        ("fluid ounces (imperial)", "fluid ounces (US)"),
        ("tablespoons (US)", "millilitres"), ("teaspoons (US)", "millilitres"),
        ("cubic inches", "cubic centimetres"), ("cubic feet", "litres"),
        ("cubic feet", "cubic metres"), ("cubic yards", "cubic metres"),
        ("cubic metres", "litres"), ("litres", "millilitres"),
        ("cubic centimetres", "millilitres"), ("cubic decimetres", "litres"),
        ("barrels (US oil, 42 gal)", "cubic metres"), ("barrels (US oil, 42 gal)", "gallons (US)"),
        ("gallons (US)", "quarts (US liquid)"), ("quarts (US liquid)", "pints (US liquid)"),
        ("pints (US liquid)", "cups (US customary)"), ("cups (US customary)", "fluid ounces (US)"),
        ("gallons (US)", "cubic feet"), ("gallons (imperial)", "pints (imperial)"),
        ("pints (imperial)", "fluid ounces (imperial)"),
        ("fluid ounces (US)", "tablespoons (US)"), ("tablespoons (US)", "teaspoons (US)"),
        ("bushels (US, 2150.42 cu in)", "litres"), ("acre-feet", "megalitres"),
        ("cubic yards", "cubic feet"), ("cubic feet", "gallons (imperial)")],
    "mass": [
        ("pounds (avoirdupois)", "kilograms"), ("ounces (avoirdupois)", "grams"),
        ("pounds (avoirdupois)", "ounces (avoirdupois)"), ("grains", "milligrams"),
        ("ounces (troy)", "grams"), ("ounces (troy)", "ounces (avoirdupois)"),
        ("pounds (troy)", "kilograms"), ("pounds (troy)", "pounds (avoirdupois)"),
        ("pennyweights (troy)", "grams"), ("stones", "kilograms"),
        ("stones", "pounds (avoirdupois)"), ("tons (short, 2000 lb)", "tonnes (metric)"),
        ("tons (long, 2240 lb)", "tonnes (metric)"), ("tons (long, 2240 lb)", "tons (short, 2000 lb)"),
        ("tons (short, 2000 lb)", "pounds (avoirdupois)"), ("tonnes (metric)", "kilograms"),
        ("kilograms", "grams"), ("grams", "milligrams"), ("milligrams", "micrograms"),
        ("carats (metric)", "milligrams"), ("carats (metric)", "grams"),
        ("hundredweights (short, 100 lb)", "kilograms"),
        ("hundredweights (long, 112 lb)", "kilograms"), ("slugs", "kilograms"),
        ("ounces (troy)", "grains"), ("grams", "grains")],
    "force": [
        ("pounds-force", "newtons"), ("kilograms-force", "newtons"), ("dynes", "newtons"),
        ("kips (1000 lbf)", "kilonewtons"), ("kilograms-force", "pounds-force"),
        ("ounces-force", "newtons"), ("poundals", "newtons"),
        ("tons-force (short)", "kilonewtons"), ("kilonewtons", "kilograms-force"),
        ("kilonewtons", "newtons")],
    "pressure": [
        ("pounds per square inch", "kilopascals"), ("pounds per square inch", "bars"),
        ("atmospheres (standard)", "bars"), ("atmospheres (standard)", "kilopascals"),
        ("atmospheres (standard)", "pounds per square inch"),
        ("millimetres of mercury", "kilopascals"), ("inches of mercury", "kilopascals"),
        ("inches of mercury", "millibars"), ("bars", "kilopascals"), ("bars", "millibars"),
        ("megapascals", "pounds per square inch"), ("megapascals", "kilopascals"),
        ("kilograms-force per sq cm", "bars"),
        ("kilograms-force per sq cm", "pounds per square inch"),
        ("inches of water", "millibars"), ("hectopascals", "millibars"),
        ("pounds per square foot", "pascals"), ("kilopascals", "pascals"),
        ("torrs", "millibars"), ("torrs", "millimetres of mercury"),
        ("kips per square inch", "megapascals")],
    "energy": [
        ("calories (thermochemical)", "joules"), ("calories (IT)", "joules"),
        ("kilocalories (thermochemical)", "kilojoules"), ("kilocalories (IT)", "kilojoules"),
        ("BTU (IT)", "kilojoules"), ("BTU (IT)", "kilocalories (IT)"),
        ("kilowatt-hours", "megajoules"), ("kilowatt-hours", "kilocalories (thermochemical)"),
        ("watt-hours", "joules"), ("watt-hours", "kilojoules"),
        ("foot-pounds-force", "joules"), ("ergs", "joules"),
        ("therms (US)", "kilowatt-hours"), ("kilojoules", "joules"),
        ("megajoules", "kilojoules"), ("calories (IT)", "calories (thermochemical)")],
    "power": [
        ("horsepower (mechanical)", "kilowatts"), ("horsepower (metric)", "kilowatts"),
        ("horsepower (electrical)", "kilowatts"), ("horsepower (mechanical)", "horsepower (metric)"),
        ("watts", "BTU (IT) per hour"), ("tons of refrigeration", "kilowatts"),
        ("kilocalories (IT) per hour", "watts"), ("foot-pounds-force per second", "watts"),
        ("kilowatts", "watts"), ("megawatts", "kilowatts")],
    "speed": [
        ("miles per hour", "kilometres per hour"), ("miles per hour", "metres per second"),
        ("knots", "kilometres per hour"), ("knots", "miles per hour"),
        ("knots", "metres per second"), ("kilometres per hour", "metres per second"),
        ("feet per second", "metres per second"), ("feet per second", "kilometres per hour"),
        ("feet per second", "miles per hour"), ("feet per minute", "metres per minute"),
        ("metres per minute", "kilometres per hour")],
    "acceleration": [
        ("standard gravities (g)", "metres per second squared"),
        ("feet per second squared", "metres per second squared"),
        ("standard gravities (g)", "feet per second squared"),
        ("cm per second squared", "metres per second squared"),
        ("km per hour per second", "metres per second squared")],
    "density": [
        ("grams per cubic centimetre", "kilograms per cubic metre"),
        ("pounds per cubic foot", "kilograms per cubic metre"),
        ("pounds per cubic inch", "grams per cubic centimetre"),
        ("pounds per gallon (US)", "kilograms per litre"),
        ("pounds per gallon (imperial)", "kilograms per litre"),
        ("kilograms per litre", "grams per cubic centimetre"),
        ("tonnes per cubic metre", "grams per cubic centimetre"),
        ("ounces per cubic inch", "grams per cubic centimetre"),
        ("pounds per cubic foot", "grams per cubic centimetre")],
    "flow": [
        ("litres per second", "cubic metres per hour"),
        ("gallons (US) per minute", "litres per minute"),
        ("gallons (US) per minute", "cubic metres per hour"),
        ("gallons (US) per minute", "litres per second"),
        ("gallons (imperial) per minute", "litres per minute"),
        ("cubic feet per minute", "cubic metres per hour"),
        ("cubic feet per minute", "litres per second"),
        ("cubic feet per second", "cubic metres per second"),
        ("cubic feet per second", "litres per second"),
        ("barrels (US oil) per day", "cubic metres per day"),
        ("cubic metres per second", "litres per second"),
        ("litres per minute", "litres per second"),
        ("cubic metres per hour", "litres per minute")],
    "torque": [
        ("pound-force feet", "newton metres"), ("pound-force inches", "newton metres"),
        ("pound-force feet", "pound-force inches"), ("kilogram-force metres", "newton metres"),
        ("ounce-force inches", "newton centimetres"),
        ("kilogram-force metres", "pound-force feet"), ("dyne centimetres", "newton metres")],
    "angle": [
        ("degrees", "radians"), ("degrees", "grads (gons)"), ("degrees", "minutes of arc"),
        ("minutes of arc", "seconds of arc"), ("degrees", "seconds of arc"),
        ("revolutions", "degrees"), ("revolutions", "radians"),
        ("mils (angular, 6400 per turn)", "degrees"), ("grads (gons)", "radians")],
    "time": [
        ("minutes", "seconds"), ("hours", "minutes"), ("hours", "seconds"),
        ("days", "hours"), ("weeks", "days"), ("days", "minutes"),
        ("years (Julian, 365.25 days)", "weeks"), ("fortnights", "days"),
        ("seconds", "milliseconds"), ("months (mean Gregorian)", "days"),
        ("weeks", "hours")],
    "data": [
        ("bytes", "bits"), ("kilobytes", "bytes"), ("kibibytes", "bytes"),
        ("kibibytes", "kilobytes"), ("mebibytes", "megabytes"), ("gibibytes", "gigabytes"),
        ("tebibytes", "terabytes"), ("megabytes", "kilobytes"), ("gigabytes", "megabytes"),
        ("terabytes", "gigabytes"), ("mebibytes", "kibibytes"), ("gibibytes", "mebibytes"),
        ("tebibytes", "gibibytes"), ("megabits", "megabytes"), ("gigabits", "gigabytes"),
        ("kilobits", "kilobytes")],
    "temperature": [
        ("degrees Celsius", "degrees Fahrenheit"), ("degrees Celsius", "kelvins"),
        ("degrees Celsius", "degrees Rankine"), ("degrees Fahrenheit", "kelvins"),
        ("degrees Fahrenheit", "degrees Rankine"), ("kelvins", "degrees Rankine")],
    "fuel economy": [
        ("miles per gallon (US)", "kilometres per litre"),
        ("miles per gallon (imperial)", "kilometres per litre"),
        ("miles per gallon (US)", "miles per gallon (imperial)")],
    "frequency": [
        ("revolutions per minute", "hertz"), ("revolutions per minute", "radians per second"),
        ("kilohertz", "hertz"), ("megahertz", "kilohertz"), ("hertz", "radians per second")],
}

# The table a configuration without a data file opens: the everyday conversions.
EVERYDAY = {
    "length": [
        ("inches", "centimetres"), ("feet", "metres"), ("yards", "metres"),
        ("miles (statute)", "kilometres"), ("nautical miles", "kilometres"),
        ("feet", "inches"), ("inches", "millimetres"), ("kilometres", "metres"),
        ("metres", "centimetres")],
    "area": [
        ("square feet", "square metres"), ("square yards", "square metres"),
        ("acres", "hectares"), ("square miles", "square kilometres"),
        ("square inches", "square centimetres")],
    "volume": [
        ("gallons (US)", "litres"), ("gallons (imperial)", "litres"),
        ("quarts (US liquid)", "litres"), ("pints (US liquid)", "litres"),
        ("pints (imperial)", "litres"), ("fluid ounces (US)", "millilitres"),
        ("cubic feet", "cubic metres"), ("cubic inches", "cubic centimetres")],
    "mass": [
        ("pounds (avoirdupois)", "kilograms"), ("ounces (avoirdupois)", "grams"),
        ("stones", "kilograms"), ("tons (short, 2000 lb)", "tonnes (metric)"),
        ("tons (long, 2240 lb)", "tonnes (metric)"), ("ounces (troy)", "grams")],
    "speed": [
        ("miles per hour", "kilometres per hour"), ("knots", "kilometres per hour"),
        ("kilometres per hour", "metres per second")],
    "pressure": [
        ("pounds per square inch", "kilopascals"), ("pounds per square inch", "bars"),
        ("atmospheres (standard)", "kilopascals")],
    "energy": [
        ("kilocalories (thermochemical)", "kilojoules"), ("kilowatt-hours", "megajoules"),
        ("BTU (IT)", "kilojoules")],
    "power": [("horsepower (mechanical)", "kilowatts")],
    "fuel economy": [("miles per gallon (US)", "kilometres per litre")],
    "temperature": METRIC["temperature"],
}

SCIENCE = {
    "length": [
        ("light-years", "petametres"), ("parsecs", "light-years"), ("parsecs", "petametres"),
        ("astronomical units", "gigametres"), ("light-seconds", "gigametres"),
        ("angstroms", "nanometres"), ("micrometres", "nanometres")],
    "energy": [
        ("electronvolts", "attojoules"), ("kiloelectronvolts", "femtojoules"),
        ("megaelectronvolts", "picojoules"), ("ergs", "joules"),
        ("tonnes of TNT", "gigajoules"), ("calories (thermochemical)", "joules"),
        ("calories (IT)", "joules"), ("BTU (IT)", "kilojoules"),
        ("kilowatt-hours", "megajoules"), ("foot-pounds-force", "joules")],
    "molar energy": [
        ("electronvolts per particle", "kilojoules per mole"),
        ("kilocalories (th) per mole", "kilojoules per mole"),
        ("electronvolts per particle", "kilocalories (th) per mole")],
    "electric charge": [
        ("ampere-hours", "coulombs"), ("milliampere-hours", "coulombs"),
        ("abcoulombs", "coulombs"), ("faradays (mole of electrons)", "ampere-hours")],
    "radiation": [
        ("curies", "gigabecquerels"), ("becquerels", "megabecquerels"), ("rads", "grays"),
        ("rads", "centigrays"), ("rems", "sieverts"), ("rems", "millisieverts"),
        ("roentgens", "millicoulombs per kilogram")],
    "viscosity": [
        ("poises", "pascal seconds"), ("centipoises", "millipascal seconds"),
        ("stokes", "square centimetres per second"),
        ("centistokes", "square millimetres per second")],
    "magnetism": [
        ("gauss", "milliteslas"), ("gauss", "teslas"), ("maxwells", "microwebers"),
        ("oersteds", "amperes per metre")],
    "light": [
        ("foot-candles", "lux"), ("phots", "lux"), ("foot-lamberts", "candelas per square metre"),
        ("stilbs", "candelas per square metre")],
    "heat": [
        ("BTU (IT) per pound", "kilojoules per kilogram"),
        ("BTU (IT) per pound degree F", "kJ per kilogram kelvin"),
        ("BTU (IT) per hour foot degree F", "watts per metre kelvin")],
    "temperature interval": [
        ("kelvin steps (interval)", "Fahrenheit steps (interval)"),
        ("Celsius steps (interval)", "Rankine steps (interval)")],
    "pressure": [
        ("torrs", "millibars"), ("millimetres of mercury", "kilopascals"),
        ("atmospheres (standard)", "bars"), ("megapascals", "pounds per square inch"),
        ("kips per square inch", "megapascals"), ("inches of water", "millibars")],
    "force": [
        ("dynes", "newtons"), ("kilograms-force", "newtons"), ("pounds-force", "newtons"),
        ("kips (1000 lbf)", "kilonewtons"), ("poundals", "newtons")],
    "power": [
        ("ergs per second", "watts"), ("horsepower (mechanical)", "kilowatts"),
        ("tons of refrigeration", "kilowatts")],
    "torque": [("pound-force feet", "newton metres"), ("dyne centimetres", "newton metres")],
    "angle": [("degrees", "radians"), ("revolutions", "radians"), ("grads (gons)", "degrees")],
    "frequency": [
        ("revolutions per minute", "radians per second"), ("hertz", "radians per second")],
    "temperature": METRIC["temperature"],
}

KITCHEN = {
    "cooking volume": [
        ("cups (US customary)", "millilitres"), ("cups (metric, 250 mL)", "cups (US customary)"),
        ("cups (US legal, 240 mL)", "millilitres"), ("cups (US customary)", "tablespoons (US)"),
        ("tablespoons (US)", "millilitres"), ("teaspoons (US)", "millilitres"),
        ("tablespoons (US)", "teaspoons (US)"), ("tablespoons (metric, 15 mL)", "tablespoons (US)"),
        ("teaspoons (metric, 5 mL)", "teaspoons (US)"), ("fluid ounces (US)", "millilitres"),
        ("fluid ounces (imperial)", "millilitres"), ("pints (US liquid)", "litres"),
        ("pints (imperial)", "litres"), ("quarts (US liquid)", "litres"),
        ("gallons (US)", "litres"), ("gallons (imperial)", "litres"),
        ("cups (US customary)", "fluid ounces (US)"), ("pints (imperial)", "cups (metric, 250 mL)")],
    "cooking weight": [
        ("ounces (avoirdupois)", "grams"), ("pounds (avoirdupois)", "kilograms"), ("pounds (avoirdupois)", "ounces (avoirdupois)"),
        ("sticks of butter (US, 1/4 lb)", "ounces (avoirdupois)"), ("stones", "kilograms"),
        ("kilograms", "grams")],
    "oven": [("degrees Celsius", "degrees Fahrenheit")],
    "home": [
        ("square feet", "square metres"), ("square yards", "square metres"),
        ("acres", "hectares"), ("inches", "centimetres"), ("feet", "metres"),
        ("yards", "metres"), ("cubic feet", "litres"), ("cubic yards", "cubic metres")],
    "home energy": [
        ("kilowatt-hours", "megajoules"), ("BTU (IT) per hour", "watts"),
        ("therms (US)", "kilowatt-hours"), ("kilocalories (thermochemical)", "kilojoules"),
        ("horsepower (mechanical)", "kilowatts")],
    "car": [
        ("miles per gallon (US)", "kilometres per litre"),
        ("miles per gallon (imperial)", "kilometres per litre"),
        ("miles (statute)", "kilometres"), ("miles per hour", "kilometres per hour"),
        ("pounds per square inch", "bars"), ("pounds per square inch", "kilopascals"),
        ("pound-force feet", "newton metres")],
}



# --- factor text ---------------------------------------------------------------------------

def decimal_digits(x, count):
    """The first `count` digits of the mantissa of x > 0 (1 <= m < 10), and its exponent."""
    exponent = 0
    while x >= 10:
        x /= 10
        exponent += 1
    while x < 1:
        x *= 10
        exponent -= 1
    digits = []
    for _ in range(count):
        digit = int(x)
        digits.append(digit)
        x = (x - digit) * 10
    return digits, exponent, x


def is_terminating(x):
    q = x.denominator
    for p in (2, 5):
        while q % p == 0:
            q //= p
    return q == 1


def repeats_one_digit(x):
    """True when the decimal of x ends in one digit repeated for ever (1/3, 1/12, 1/60)."""
    q = x.denominator
    for p in (2, 5):
        while q % p == 0:
            q //= p
    return q in (3, 9)


def plain_text(x, places):
    """x rounded to `places` decimals, without trailing zeros."""
    scaled = round(x * 10**places)
    text = str(scaled).rjust(places + 1, "0")
    whole, fraction = text[:-places] if places else text, text[-places:] if places else ""
    fraction = fraction.rstrip("0")
    return whole + ("." + fraction if fraction else "")


def exponent_text(mantissa_digits, exponent):
    mantissa = str(mantissa_digits[0]) + "." + "".join(map(str, mantissa_digits[1:]))
    if len(mantissa) < 3:
        mantissa += "0"
    sign = "+" if exponent >= 0 else "-"
    return f"{mantissa}E{sign}{abs(exponent):02d}"


def read_factor(text):
    """What the program reads from a factor text: a mantissa whose last three characters are
    one character repeated is continued with 18 more copies of it."""
    h = text.upper().find("E")
    if h >= 0:
        assert h >= 3, text
        if text[h - 3] == text[h - 2] == text[h - 1]:
            text = text[:h] + text[h - 1] * 18 + text[h:]
    return float(text)


def exact_text(x):
    """The exact decimal of a terminating x within the field, or None."""
    for places in range(0, 40):
        if x * 10**places == round(x * 10**places):
            break
    plain = plain_text(x, places)
    if len(plain) <= FACTOR_WIDTH:
        return plain
    if plain.startswith("0.") and len(plain) - 1 <= FACTOR_WIDTH:
        return plain[1:]
    digits, exponent, _ = decimal_digits(x, 40)
    while len(digits) > 1 and digits[-1] == 0:
        digits.pop()
    text = exponent_text(digits, exponent)
    if len(text) <= FACTOR_WIDTH and read_factor(text) == float(x):
        return text
    return None


def repeating_text(x):
    """The repeating-digit form of x (3.333E-01), or None when it does not fit."""
    digits, exponent, _ = decimal_digits(x, 60)
    repeated = digits[-1]
    start = len(digits)
    while start > 0 and digits[start - 1] == repeated:
        start -= 1
    mantissa = digits[:start] + [repeated] * 3
    if len(mantissa) < 4:
        mantissa += [repeated] * (4 - len(mantissa))
    text = exponent_text(mantissa, exponent)
    return text if len(text) <= FACTOR_WIDTH else None


def rounded_text(x):
    """x rounded to the most significant digits the field holds."""
    candidates = []
    for places in range(0, 30):
        text = plain_text(x, places)
        if text.startswith("0."):
            text = text[1:]
        if len(text) <= FACTOR_WIDTH and float(text) > 0:
            candidates.append(text)
    for count in range(2, 15):
        digits, exponent, rest = decimal_digits(x, count)
        scaled = int("".join(map(str, digits))) + (1 if rest >= 5 else 0)
        if scaled == 10**count:
            scaled, exponent = 10 ** (count - 1), exponent + 1
        text = exponent_text([int(c) for c in str(scaled)], exponent)
        if len(text) <= FACTOR_WIDTH:
            candidates.append(text)
    return min(candidates, key=lambda t: abs(F(read_factor(t)) / x - 1))


def factor_text(x):
    if is_terminating(x):
        text = exact_text(x)
        if text is not None:
            return text
    elif repeats_one_digit(x):
        text = repeating_text(x)
        if text is not None:
            return text
    return rounded_text(x)


# --- the everyday pairs: within each set, every unit converts to every other --------------
# A set holds units of one kind that people convert between; the tables get every pair of a
# set (both ways) in the category of that name, beside the pairs listed above.

US_VOLUME = ["teaspoons (US)", "tablespoons (US)", "fluid ounces (US)", "cups (US customary)",
             "pints (US liquid)", "quarts (US liquid)", "gallons (US)", "millilitres", "litres"]
IMPERIAL_VOLUME = ["fluid ounces (imperial)", "pints (imperial)", "quarts (imperial)",
                   "gallons (imperial)", "millilitres", "litres"]
# Each temperature scale also has a name under its own letter, so Fahrenheit is found under F
# and not only under D; kelvins are under K already.
SCALES_BY_LETTER = ["Celsius, degrees", "Fahrenheit, degrees", "Rankine, degrees", "kelvins"]
EVERYDAY_SETS = {
    "temperature": [SCALES_BY_LETTER],
    "oven": [["Celsius, degrees", "Fahrenheit, degrees"]],
    "length": [["inches", "feet", "yards", "miles (statute)", "nautical miles", "millimetres",
                "centimetres", "metres", "kilometres"]],
    "area": [["square inches", "square feet", "square yards", "acres", "square miles",
              "square centimetres", "square metres", "hectares", "square kilometres"]],
    "volume": [US_VOLUME, IMPERIAL_VOLUME,
               ["cubic inches", "cubic feet", "cubic yards", "cubic centimetres", "litres",
                "cubic metres", "gallons (US)", "gallons (imperial)"]],
    "mass": [["grains", "ounces (avoirdupois)", "pounds (avoirdupois)", "stones",
              "tons (short, 2000 lb)", "tons (long, 2240 lb)", "milligrams", "grams",
              "kilograms", "tonnes (metric)"]],
    "force": [["newtons", "kilonewtons", "pounds-force", "kilograms-force"]],
    "pressure": [["pascals", "kilopascals", "bars", "millibars", "atmospheres (standard)",
                  "pounds per square inch", "millimetres of mercury", "inches of mercury"]],
    "energy": [["joules", "kilojoules", "megajoules", "calories (thermochemical)",
                "kilocalories (thermochemical)", "BTU (IT)", "watt-hours", "kilowatt-hours"]],
    "power": [["watts", "kilowatts", "horsepower (mechanical)", "horsepower (metric)",
               "BTU (IT) per hour"]],
    "speed": [["metres per second", "kilometres per hour", "miles per hour", "knots",
               "feet per second"]],
    "acceleration": [["metres per second squared", "feet per second squared",
                      "standard gravities (g)"]],
    "density": [["kilograms per cubic metre", "grams per cubic centimetre", "kilograms per litre",
                 "pounds per cubic foot", "pounds per gallon (US)"]],
    "flow": [["litres per second", "litres per minute", "cubic metres per hour",
              "gallons (US) per minute", "cubic feet per minute"]],
    "torque": [["newton metres", "pound-force feet", "pound-force inches",
                "kilogram-force metres"]],
    "angle": [["degrees", "radians", "grads (gons)", "revolutions", "minutes of arc"]],
    "time": [["milliseconds", "seconds", "minutes", "hours", "days", "weeks"]],
    "data": [["bits", "bytes", "kilobytes", "megabytes", "gigabytes", "terabytes"],
             ["bytes", "kibibytes", "mebibytes", "gibibytes", "tebibytes"]],
    "frequency": [["hertz", "kilohertz", "megahertz", "revolutions per minute"]],
    "fuel economy": [["miles per gallon (US)", "miles per gallon (imperial)",
                      "kilometres per litre"]],
    "cooking volume": [["teaspoons (US)", "tablespoons (US)", "fluid ounces (US)",
                        "cups (US customary)", "millilitres", "litres"]],
    "cooking weight": [["ounces (avoirdupois)", "pounds (avoirdupois)", "grams", "kilograms"]],
    "molar energy": [["electronvolts per particle", "kilojoules per mole",
                      "kilocalories (th) per mole"]],
    "electric charge": [["coulombs", "ampere-hours", "milliampere-hours"]],
    "radiation": [["curies", "becquerels", "megabecquerels", "gigabecquerels"],
                  ["rads", "grays", "centigrays"], ["rems", "sieverts", "millisieverts"]],
    "viscosity": [["poises", "centipoises", "pascal seconds", "millipascal seconds"],
                  ["stokes", "centistokes", "square millimetres per second"]],
    "magnetism": [["gauss", "teslas", "milliteslas"], ["maxwells", "webers", "microwebers"]],
    "light": [["lux", "foot-candles", "phots"],
              ["candelas per square metre", "foot-lamberts", "stilbs"]],
}
# The themed science table keeps its own lengths and energies; the everyday sets of those
# categories belong to the general tables.
SCIENCE_SETS = {
    "length": [["light-years", "parsecs", "astronomical units", "light-seconds", "petametres",
                "gigametres"]],
    "energy": [["electronvolts", "kiloelectronvolts", "megaelectronvolts", "joules"]],
}


def fits_the_field(a, b):
    """Both factors of a pair read back within the tolerances. A ratio with a repeating period
    of more than one digit (1/5280) keeps only 10 or 11 digits in the field when it is small,
    too few for a table whose two directions must multiply to 1 within 1E-12."""
    if a in TEMPERATURE:
        return True
    exact = UNITS[a][1] / UNITS[b][1]
    there, back = factor_text(exact), factor_text(1 / exact)
    error = abs(F(read_factor(there)) / exact - 1)
    product = F(read_factor(there)) * F(read_factor(back))
    return error <= FACTOR_TOLERANCE and abs(product - 1) <= PAIR_TOLERANCE


LEFT_OUT = []
# Pairs whose small direction the field cannot hold: only the large direction is written, and
# Tab on the conversion screen turns it round with the exact inverse.
ONE_WAY = set()


def large_direction(a, b):
    """The direction of a pair whose factor is at least 1, when it reads back closely enough."""
    exact = UNITS[a][1] / UNITS[b][1]
    source, target = (a, b) if exact >= 1 else (b, a)
    ratio = exact if exact >= 1 else 1 / exact
    if abs(F(read_factor(factor_text(ratio))) / ratio - 1) <= FACTOR_TOLERANCE:
        return source, target
    return None


def with_everyday_pairs(table, sets):
    """The table with every pair of each set of its categories that it lacks, in set order,
    but for the pairs the field cannot hold closely enough."""
    result = {}
    for category, pairs in table.items():
        pairs = list(pairs)
        have = {frozenset(pair) for pair in pairs}
        for group in sets.get(category, []):
            for i, a in enumerate(group):
                for b in group[i + 1:]:
                    if frozenset((a, b)) in have:
                        continue
                    have.add(frozenset((a, b)))
                    if fits_the_field(a, b):
                        pairs.append((a, b))
                    elif one_way := large_direction(a, b):
                        pairs.append(one_way)
                        ONE_WAY.add(one_way)
                    else:
                        LEFT_OUT.append((a, b))
        result[category] = pairs
    return result


SCIENCE_ONLY = {category: sets for category, sets in EVERYDAY_SETS.items()
                if category not in SCIENCE_SETS}
SCIENCE_ONLY.update(SCIENCE_SETS)

TABLES = {
    "metric.dat": with_everyday_pairs(METRIC, EVERYDAY_SETS),
    "metric1.dat": with_everyday_pairs(EVERYDAY, EVERYDAY_SETS),
    "science.dat": with_everyday_pairs(SCIENCE, SCIENCE_ONLY),
    "kitchen.dat": with_everyday_pairs(KITCHEN, EVERYDAY_SETS),
}



# --- the symbol list: what people type for a unit, each symbol naming one unit -------------
# miv -c finds a unit by its symbol first. Letter case does not count, so no two symbols may
# differ only in case (MB and mb): the rarer unit goes without one (or gets a longer symbol),
# and C is Celsius, not the coulomb. A few plain words are here too, where a name alone would
# be ambiguous but one meaning is what people mean (a mile is the statute mile).
SYMBOLS = [
    # temperature scales
    ("F", "degrees Fahrenheit"), ("C", "degrees Celsius"), ("K", "kelvins"),
    ("R", "degrees Rankine"), ("degF", "degrees Fahrenheit"), ("degC", "degrees Celsius"),
    ("degR", "degrees Rankine"),
    # length
    ("m", "metres"), ("cm", "centimetres"), ("mm", "millimetres"), ("km", "kilometres"),
    ("um", "micrometres"), ("nm", "nanometres"), ("in", "inches"), ("ft", "feet"),
    ("yd", "yards"), ("mi", "miles (statute)"), ("mile", "miles (statute)"),
    ("miles", "miles (statute)"), ("nmi", "nautical miles"), ("ly", "light-years"),
    ("pc", "parsecs"), ("au", "astronomical units"),
    # area
    ("m2", "square metres"), ("cm2", "square centimetres"), ("mm2", "square millimetres"),
    ("km2", "square kilometres"), ("ha", "hectares"), ("in2", "square inches"),
    ("ft2", "square feet"), ("yd2", "square yards"), ("mi2", "square miles"),
    ("sqin", "square inches"), ("sqft", "square feet"), ("sqyd", "square yards"),
    ("sqmi", "square miles"), ("sqm", "square metres"), ("sqkm", "square kilometres"),
    # volume
    ("l", "litres"), ("ml", "millilitres"), ("m3", "cubic metres"), ("cm3", "cubic centimetres"),
    ("cc", "cubic centimetres"), ("in3", "cubic inches"), ("ft3", "cubic feet"),
    ("yd3", "cubic yards"), ("tsp", "teaspoons (US)"), ("tbsp", "tablespoons (US)"),
    ("usgal", "gallons (US)"), ("impgal", "gallons (imperial)"),
    ("usfloz", "fluid ounces (US)"), ("impfloz", "fluid ounces (imperial)"),
    ("bbl", "barrels (US oil, 42 gal)"),
    # mass
    ("kg", "kilograms"), ("g", "grams"), ("mg", "milligrams"), ("ug", "micrograms"),
    ("t", "tonnes (metric)"), ("lb", "pounds (avoirdupois)"), ("lbs", "pounds (avoirdupois)"),
    ("pound", "pounds (avoirdupois)"), ("pounds", "pounds (avoirdupois)"),
    ("oz", "ounces (avoirdupois)"), ("ounce", "ounces (avoirdupois)"),
    ("ounces", "ounces (avoirdupois)"), ("ozt", "ounces (troy)"), ("gr", "grains"),
    ("st", "stones"), ("ct", "carats (metric)"),
    # force
    ("N", "newtons"), ("kN", "kilonewtons"), ("dyn", "dynes"), ("lbf", "pounds-force"),
    ("kgf", "kilograms-force"), ("ozf", "ounces-force"), ("kip", "kips (1000 lbf)"),
    # pressure
    ("Pa", "pascals"), ("kPa", "kilopascals"), ("MPa", "megapascals"), ("bar", "bars"),
    ("mbar", "millibars"), ("hPa", "hectopascals"), ("atm", "atmospheres (standard)"),
    ("torr", "torrs"), ("psi", "pounds per square inch"), ("psf", "pounds per square foot"),
    ("ksi", "kips per square inch"), ("mmHg", "millimetres of mercury"),
    ("inHg", "inches of mercury"), ("inH2O", "inches of water"),
    # energy
    ("J", "joules"), ("kJ", "kilojoules"), ("MJ", "megajoules"), ("GJ", "gigajoules"),
    ("cal", "calories (thermochemical)"), ("kcal", "kilocalories (thermochemical)"),
    ("BTU", "BTU (IT)"), ("Wh", "watt-hours"), ("kWh", "kilowatt-hours"),
    ("eV", "electronvolts"), ("keV", "kiloelectronvolts"), ("MeV", "megaelectronvolts"),
    ("erg", "ergs"), ("ftlbf", "foot-pounds-force"),
    # power
    ("W", "watts"), ("kW", "kilowatts"), ("MW", "megawatts"), ("hp", "horsepower (mechanical)"),
    ("PS", "horsepower (metric)"), ("BTU/h", "BTU (IT) per hour"),
    # speed
    ("m/s", "metres per second"), ("km/h", "kilometres per hour"), ("kph", "kilometres per hour"),
    ("kmh", "kilometres per hour"), ("mph", "miles per hour"), ("kt", "knots"),
    ("ft/s", "feet per second"), ("fps", "feet per second"), ("ft/min", "feet per minute"),
    ("m/min", "metres per minute"),
    # acceleration
    ("m/s2", "metres per second squared"), ("ft/s2", "feet per second squared"),
    ("gn", "standard gravities (g)"),
    # density
    ("kg/m3", "kilograms per cubic metre"), ("g/cm3", "grams per cubic centimetre"),
    ("kg/l", "kilograms per litre"), ("lb/ft3", "pounds per cubic foot"),
    ("lb/in3", "pounds per cubic inch"),
    # flow
    ("l/s", "litres per second"), ("l/min", "litres per minute"),
    ("m3/h", "cubic metres per hour"), ("m3/s", "cubic metres per second"),
    ("gpm", "gallons (US) per minute"), ("cfm", "cubic feet per minute"),
    ("cfs", "cubic feet per second"),
    # torque
    ("N-m", "newton metres"), ("lbf-ft", "pound-force feet"), ("lb-ft", "pound-force feet"),
    ("lbf-in", "pound-force inches"), ("kgf-m", "kilogram-force metres"),
    # angle
    ("deg", "degrees"), ("rad", "radians"), ("gon", "grads (gons)"), ("grad", "grads (gons)"),
    ("arcmin", "minutes of arc"), ("arcsec", "seconds of arc"), ("rev", "revolutions"),
    # time
    ("s", "seconds"), ("sec", "seconds"), ("ms", "milliseconds"), ("min", "minutes"),
    ("h", "hours"), ("hr", "hours"), ("d", "days"), ("wk", "weeks"),
    ("yr", "years (Julian, 365.25 days)"),
    # data
    ("bit", "bits"), ("byte", "bytes"), ("kB", "kilobytes"), ("MB", "megabytes"),
    ("GB", "gigabytes"), ("TB", "terabytes"), ("KiB", "kibibytes"), ("MiB", "mebibytes"),
    ("GiB", "gibibytes"), ("TiB", "tebibytes"), ("kbit", "kilobits"), ("Mbit", "megabits"),
    ("Gbit", "gigabits"),
    # fuel economy, frequency
    ("km/l", "kilometres per litre"), ("Hz", "hertz"), ("kHz", "kilohertz"),
    ("MHz", "megahertz"), ("rpm", "revolutions per minute"),
    # science
    ("Ah", "ampere-hours"), ("mAh", "milliampere-hours"), ("Ci", "curies"),
    ("Bq", "becquerels"), ("MBq", "megabecquerels"), ("GBq", "gigabecquerels"), ("Gy", "grays"),
    ("cGy", "centigrays"), ("Sv", "sieverts"), ("mSv", "millisieverts"), ("rem", "rems"),
    ("cP", "centipoises"), ("cSt", "centistokes"), ("mT", "milliteslas"), ("Wb", "webers"),
    ("Mx", "maxwells"), ("Oe", "oersteds"), ("lx", "lux"), ("fc", "foot-candles"),
    ("fL", "foot-lamberts"), ("kJ/mol", "kilojoules per mole"),
]
SYMBOL_FILE = "miv.sym"


def symbol_lines(tables):
    """The symbol list, one "symbol TAB unit name" a line, after a comment line."""
    names = {line[:FROM_WIDTH].rstrip() for lines in tables for line in lines}
    seen = {}
    for symbol, name in SYMBOLS:
        assert name in names, (symbol, name)
        assert symbol.lower() not in seen, (symbol, seen.get(symbol.lower()))
        assert symbol.isascii() and " " not in symbol and "\t" not in symbol, symbol
        seen[symbol.lower()] = symbol
    return ["# symbol<TAB>unit: what miv -c takes for a unit name (letter case does not count)"] + [
        f"{symbol}\t{name}" for symbol, name in SYMBOLS]


# --- the unit model: every unit with its dimension, exact size, names and symbols ----------
# miv -c, --list and --units read it in place of the tables' pairs: between any two units of
# one dimension the ratio of their sizes is exact. A dimension is written as base units with
# their powers ("m kg s-2"); information (bit) and angle (rad) are bases of their own, as are
# the counted things of pictures (px) so that dots per inch are not a length.
MODEL_FILE = "miv.unt"
BASES = ("m", "kg", "s", "A", "K", "mol", "cd", "bit", "rad", "px")

DIMENSIONS = {
    "length": "m", "area": "m2", "volume": "m3", "mass": "kg", "force": "m kg s-2",
    "pressure": "m-1 kg s-2", "energy": "m2 kg s-2", "power": "m2 kg s-3", "speed": "m s-1",
    "acceleration": "m s-2", "density": "m-3 kg", "flow": "m3 s-1", "torque": "m2 kg s-2",
    "angle": "rad", "time": "s", "data": "bit", "fuel economy": "m-2", "frequency": "s-1",
    "electric charge": "s A", "molar energy": "m2 kg s-2 mol-1", "temperature": "K",
    "temperature interval": "K",
}
# Units of a table quantity that holds more than one dimension.
UNIT_DIMENSIONS = {
    "curies": "s-1", "becquerels": "s-1", "megabecquerels": "s-1", "gigabecquerels": "s-1",
    "rads": "m2 s-2", "grays": "m2 s-2", "centigrays": "m2 s-2", "rems": "m2 s-2",
    "sieverts": "m2 s-2", "millisieverts": "m2 s-2", "roentgens": "kg-1 s A",
    "millicoulombs per kilogram": "kg-1 s A",
    "poises": "m-1 kg s-1", "centipoises": "m-1 kg s-1", "pascal seconds": "m-1 kg s-1",
    "millipascal seconds": "m-1 kg s-1", "stokes": "m2 s-1", "centistokes": "m2 s-1",
    "square millimetres per second": "m2 s-1", "square centimetres per second": "m2 s-1",
    "gauss": "kg s-2 A-1", "teslas": "kg s-2 A-1", "milliteslas": "kg s-2 A-1",
    "maxwells": "m2 kg s-2 A-1", "webers": "m2 kg s-2 A-1", "microwebers": "m2 kg s-2 A-1",
    "oersteds": "m-1 A", "amperes per metre": "m-1 A",
    # The steradian of the lux and the phot is a pure number here, as in the SI.
    "lux": "m-2 cd", "foot-candles": "m-2 cd", "phots": "m-2 cd",
    "candelas per square metre": "m-2 cd", "foot-lamberts": "m-2 cd", "stilbs": "m-2 cd",
    "BTU (IT) per pound": "m2 s-2", "kilojoules per kilogram": "m2 s-2",
    "BTU (IT) per pound degree F": "m2 s-2 K-1", "kJ per kilogram kelvin": "m2 s-2 K-1",
    "BTU (IT) per hour foot degree F": "m kg s-3 K-1", "watts per metre kelvin": "m kg s-3 K-1",
}
# The scales: a temperature in SI is (value + offset) x size. Each has a second table name
# under its own letter.
SCALES = {
    "degrees Celsius": (F(1), d("273.15"), "Celsius, degrees"),
    "degrees Fahrenheit": (F(5, 9), d("459.67"), "Fahrenheit, degrees"),
    "degrees Rankine": (F(5, 9), F(0), "Rankine, degrees"),
    "kelvins": (F(1), F(0), None),
}

# Beyond the tables: what people ask converters for, each from its legal or conventional
# definition. name -> (kind, dimension, size)
PLANET_G = d("6.67430E-11")  # CODATA 2018 Newtonian constant of gravitation
EXTRA_UNITS = {
    # SI base and derived units that compounds are built of (SI Brochure, 9th edition, 2019)
    "amperes": ("electric current", "A", 1), "moles": ("amount", "mol", 1),
    "candelas": ("luminous intensity", "cd", 1), "volts": ("voltage", "m2 kg s-3 A-1", 1),
    "ohms": ("resistance", "m2 kg s-3 A-2", 1), "lumens": ("luminous flux", "cd", 1),
    # the tonne takes prefixes (kilotonnes, megatonnes); the table's name is "tonnes (metric)"
    # the dunam: 1000 square metres, the metric dunam of the Turkish law of 1931 and Israel
    "dunams (metric)": ("area", "m2", 1000),
    # the dalton: CODATA 2018 atomic mass constant
    "daltons": ("mass", "kg", d("1.66053906660E-27")),
    # IAU 2015 Resolution B3: the nominal solar and terrestrial mass parameters over CODATA 2018 G,
    # the nominal solar radius and luminosity
    "solar masses": ("mass", "kg", d("1.3271244E20") / PLANET_G),
    "earth masses": ("mass", "kg", d("3.986004E14") / PLANET_G),
    "solar radii": ("length", "m", d("6.957E8")),
    "solar luminosities": ("power", "m2 kg s-3", d("3.828E26")),
    # the Scandinavian mile: 10 km, the Swedish and Norwegian "mil" since 1889
    "Scandinavian miles": ("length", "m", 10000),
    # metric pint: half a litre (the German and Scandinavian pint of the metric cooking sets)
    "pints (metric, 500 mL)": ("volume", "m3", F(1, 2000)),
    # the Gregorian year of the civil calendar: 365.2425 days (the Gregorian calendar's cycle)
    "years (Gregorian, 365.2425 days)": ("time", "s", d("365.2425") * DAY),
    # pixels and dots are counted: a megapixel is 10^6 of them (the camera makers' use)
    "pixels": ("picture", "px", 1), "megapixels": ("picture", "px", 10**6),
    "dots per inch": ("resolution", "m-1 px", 1 / INCH),
    "dots per centimetre": ("resolution", "m-1 px", 100),
    # parts of a whole: ISO 80000-1
    "percent": ("ratio", "", F(1, 100)), "permille": ("ratio", "", F(1, 1000)),
    "parts per million": ("ratio", "", F(1, 10**6)),
    # milligrams per decilitre, the clinical unit of blood concentrations
    "milligrams per decilitre": ("density", "m-3 kg", F(1, 100)),
    # the litre per 100 km of fuel use: a volume per distance (EU Regulation 2017/1151)
    "litres per 100 kilometres": ("fuel use", "m2", F(1, 1000) / 100000),
    }

# Prefixes: "si" the SI prefixes quecto to quetta on the unit's symbols and names, "bin" the
# SI prefixes from kilo up and the binary ones (Ki ... Yi) of IEC 80000-13 (a millibit is no
# unit anyone means, and mb is more likely a typing of MB or mbar).
PREFIXED = {
    "metres": "si", "grams": "si", "seconds": "si", "litres": "si", "watts": "si",
    "joules": "si", "pascals": "si", "hertz": "si", "bits": "bin", "bytes": "bin",
    "electronvolts": "si", "newtons": "si", "amperes": "si", "volts": "si", "ohms": "si",
    "moles": "si", "candelas": "si", "kelvins": "si", "bars": "si", "teslas": "si",
    "grays": "si", "sieverts": "si", "becquerels": "si", "webers": "si", "coulombs": "si",
    "lumens": "si", "lux": "si", "tonnes (metric)": "si", "calories (thermochemical)": "si",
    "watt-hours": "si", "pixels": "si", "parsecs": "si",
    "light-years": "si", "ergs": "si", "dynes": "si", "radians": "si", "gauss": "si",
}

# Symbols by letter case: each names one unit (a symbol of two units, gal, is ambiguous on
# purpose: miv -c asks which).
MODEL_SYMBOLS = {
    "degrees Fahrenheit": ["F", "degF"], "degrees Celsius": ["C", "degC"],
    "kelvins": ["K"], "degrees Rankine": ["R", "degR"],
    "metres": ["m"], "inches": ["in", '"'], "feet": ["ft", "'"], "yards": ["yd"],
    "miles (statute)": ["mi"], "nautical miles": ["nmi", "NM"], "light-years": ["ly"],
    "parsecs": ["pc"], "astronomical units": ["au", "AU"], "angstroms": ["AA"],
    "fathoms": ["ftm"], "furlongs": ["fur"], "mils (thou, 0.001 inch)": ["thou"],
    "points (desktop, 1/72 in)": ["pt"], "feet (US survey)": ["ftUS"],
    "hectares": ["ha"], "ares": ["a"], "acres": ["ac"],
    "litres": ["L", "l"], "cubic centimetres": ["cc"], "teaspoons (US)": ["tsp"],
    "tablespoons (US)": ["tbsp", "Tbsp"], "gallons (US)": ["usgal", "gal"],
    "gallons (imperial)": ["impgal", "gal"], "fluid ounces (US)": ["usfloz", "floz"],
    "fluid ounces (imperial)": ["impfloz"], "barrels (US oil, 42 gal)": ["bbl"],
    "quarts (US liquid)": ["qt"],
    "grams": ["g"], "tonnes (metric)": ["t"], "pounds (avoirdupois)": ["lb", "lbs"],
    "ounces (avoirdupois)": ["oz"], "ounces (troy)": ["ozt"], "grains": ["gr"],
    "stones": ["st"], "carats (metric)": ["ct"], "daltons": ["Da", "u"],
    "solar masses": ["Msun"], "earth masses": ["Mearth"],
    "solar radii": ["Rsun"], "solar luminosities": ["Lsun"],
    "newtons": ["N"], "dynes": ["dyn"], "pounds-force": ["lbf"], "kilograms-force": ["kgf", "kp"],
    "ounces-force": ["ozf"], "kips (1000 lbf)": ["kip"], "poundals": ["pdl"],
    "pascals": ["Pa"], "bars": ["bar"], "atmospheres (standard)": ["atm"],
    "torrs": ["Torr", "torr"], "pounds per square inch": ["psi"],
    "pounds per square foot": ["psf"], "kips per square inch": ["ksi"],
    "millimetres of mercury": ["mmHg"], "inches of mercury": ["inHg"],
    "inches of water": ["inH2O"], "kilograms-force per sq cm": ["at"],
    "joules": ["J"], "calories (thermochemical)": ["cal"],
    "kilocalories (thermochemical)": ["Cal", "kcal"], "BTU (IT)": ["BTU", "Btu"], "watt-hours": ["Wh"],
    "electronvolts": ["eV"], "ergs": ["erg"], "foot-pounds-force": ["ftlbf", "ft-lbf"],
    "therms (US)": ["thm"], "tonnes of TNT": ["tTNT"],
    "watts": ["W"], "horsepower (mechanical)": ["hp"], "horsepower (metric)": ["PS"],
    "tons of refrigeration": ["TR"],
    "kilometres per hour": ["kph", "kmh"], "miles per hour": ["mph"], "knots": ["kn", "kt"],
    "feet per second": ["fps"], "standard gravities (g)": ["gn", "g0"],
    "gallons (US) per minute": ["gpm"], "cubic feet per minute": ["cfm"],
    "cubic feet per second": ["cfs"],
    "degrees": ["deg"], "radians": ["rad"], "grads (gons)": ["gon", "grad"],
    "minutes of arc": ["arcmin"], "seconds of arc": ["arcsec"],
    "revolutions": ["rev", "turn"],
    "seconds": ["s", "sec"], "minutes": ["min"], "hours": ["h", "hr"], "days": ["d"],
    "weeks": ["wk"], "years (Julian, 365.25 days)": ["yr"],
    "bits": ["bit", "b"], "bytes": ["B", "byte"],
    "miles per gallon (US)": ["mpg"], "miles per gallon (imperial)": ["mpgimp"],
    "hertz": ["Hz"], "revolutions per minute": ["rpm"], 
    "ampere-hours": ["Ah"], "milliampere-hours": ["mAh"], "faradays (mole of electrons)": ["Fd"],
    "curies": ["Ci"], "becquerels": ["Bq"], "rads": ["rd"], "grays": ["Gy"], "rems": ["rem"],
    "sieverts": ["Sv"], "poises": ["P"], "stokes": ["St"],
    "gauss": ["G", "Gs"], "teslas": ["T"], "maxwells": ["Mx"], "webers": ["Wb"],
    "oersteds": ["Oe"], "lux": ["lx"], "foot-candles": ["fc"], "phots": ["ph"],
    "foot-lamberts": ["fL"], "stilbs": ["sb"], "candelas per square metre": ["nit"],
    "amperes": ["A"], "moles": ["mol"], "candelas": ["cd"], "volts": ["V"],
    "ohms": ["ohm"], "lumens": ["lm"], "dunams (metric)": ["dunam"],
    "pixels": ["px"], "megapixels": ["MP", "Mpx"], "dots per inch": ["dpi", "ppi"],
    "dots per centimetre": ["dpcm"], "percent": ["%"], "permille": ["permil"],
    "parts per million": ["ppm"], "newton metres": ["Nm"],
}

# The spellings people use beside the table names (each selects its unit alone).
SPELLINGS = {
    "metres": ["meter"], "litres": ["liter"], "miles (statute)": ["mile", "statute mile"],
    "nautical miles": ["nautical mile"], "light-years": ["light year", "lightyear"],
    "astronomical units": ["astronomical unit"], "feet (US survey)": ["US survey foot"],
    "miles (US survey)": ["US survey mile"],
    "gallons (US)": ["US gallon"], "gallons (imperial)": ["imperial gallon", "UK gallon"],
    "pints (US liquid)": ["US pint"], "pints (imperial)": ["imperial pint", "UK pint"],
    "pints (metric, 500 mL)": ["metric pint"],
    "quarts (US liquid)": ["US quart", "quart"], "quarts (imperial)": ["imperial quart"],
    "fluid ounces (US)": ["US fluid ounce", "fl oz", "US fl oz"],
    "fluid ounces (imperial)": ["imperial fluid ounce", "imperial fl oz", "UK fl oz"],
    "cups (US customary)": ["US cup"], "cups (metric, 250 mL)": ["metric cup"],
    "cups (US legal, 240 mL)": ["US legal cup"],
    "tablespoons (US)": ["tablespoon"], "teaspoons (US)": ["teaspoon"],
    "tablespoons (metric, 15 mL)": ["metric tablespoon"],
    "teaspoons (metric, 5 mL)": ["metric teaspoon"], "barrels (US oil, 42 gal)": ["barrel"],
    "pounds (avoirdupois)": ["pound"], "ounces (avoirdupois)": ["ounce"],
    "ounces (troy)": ["troy ounce"], "pounds (troy)": ["troy pound"],
    "tons (short, 2000 lb)": ["short ton", "US ton"], "tons (long, 2240 lb)": ["long ton", "UK ton"],
    "tonnes (metric)": ["tonne", "metric ton"],
    "hundredweights (short, 100 lb)": ["short hundredweight"],
    "hundredweights (long, 112 lb)": ["long hundredweight"], "carats (metric)": ["carat"],
    "standard gravities (g)": ["standard gravity"],
    "kilocalories (thermochemical)": ["kilocalorie", "food calorie"],
    "calories (thermochemical)": ["calorie"], "BTU (IT)": ["British thermal unit"],
    "horsepower (mechanical)": ["horsepower"], "horsepower (metric)": ["metric horsepower"],
    "years (Julian, 365.25 days)": ["Julian year"],
    "years (Gregorian, 365.2425 days)": ["Gregorian year"],
    "months (mean Gregorian)": ["month"],
    "miles per gallon (US)": ["US mpg"], "miles per gallon (imperial)": ["mpg imperial",
                                                                         "imperial mpg"],
    "knots": ["knot"], "degrees Fahrenheit": ["Fahrenheit"], "degrees Celsius": ["Celsius",
                                                                                "centigrade"],
    "degrees Rankine": ["Rankine"], "kelvins": ["kelvin"],
    "Scandinavian miles": ["Swedish mile", "Norwegian mile"], "dunams (metric)": ["dunum"],
    "daltons": ["unified atomic mass unit"], "solar masses": ["solar mass"],
    "earth masses": ["earth mass"], "solar radii": ["solar radius"],
    "solar luminosities": ["solar luminosity"], "percent": ["per cent"],
    "permille": ["per mille"], "megapixels": ["megapixel"],
    "litres per 100 kilometres": ["litres per 100 km"],
}


def dimension_powers(text):
    powers = dict.fromkeys(BASES, 0)
    for part in text.split():
        base = part.rstrip("-0123456789")
        powers[base] += int(part[len(base):] or 1)
    return powers


def model_units():
    """name -> (kind, dimension, size, offset): every unit of the tables and the extra ones."""
    model = {}
    for name, (kind, size) in UNITS.items():
        if kind != "temperature":
            model[name] = (kind, UNIT_DIMENSIONS.get(name) or DIMENSIONS[kind], size, F(0))
    for name, (scale, offset, second) in SCALES.items():
        assert name in UNITS and (second is None or second in UNITS), name
        model[name] = ("temperature", "K", scale, offset)
    for name, (kind, dimension, size) in EXTRA_UNITS.items():
        assert name not in model, name
        model[name] = (kind, dimension, F(size), F(0))
    return model


def fraction_text(x):
    return str(x.numerator) if x.denominator == 1 else f"{x.numerator}/{x.denominator}"


def model_lines():
    """The model: after its comment lines, one unit a line of eight tab-separated fields."""
    model = model_units()
    table_names = {name for name in UNITS}
    names_of = {name: list(SPELLINGS.get(name, [])) for name in model}
    for name, (_, _, second) in SCALES.items():
        if second:
            names_of[name].insert(0, second)
    seen_symbols = {}
    for name, symbols in MODEL_SYMBOLS.items():
        assert name in model, name
        for symbol in symbols:
            seen_symbols.setdefault(symbol, []).append(name)
    doubled = {s: n for s, n in seen_symbols.items() if len(n) > 1}
    assert set(doubled) == {"gal"}, doubled
    for name in PREFIXED:
        assert name in model, name
    spelled = {}
    for name, words in names_of.items():
        for word in words:
            assert word.lower() not in spelled, (word, spelled.get(word.lower()), name)
            assert "\t" not in word and "|" not in word, word
            spelled[word.lower()] = name
    lines = [
        "# The unit model of miv -c, --list and --units: one unit a line, eight fields between tabs:",
        "# name, kind, dimension (SI base units and their powers; bit, rad and px are bases of their",
        "# own), size in the SI units of the dimension (an exact fraction), offset (a temperature in",
        "# SI is (value + offset) x size), prefixes (si, bin: SI and binary, -), other names and",
        "# symbols (each list between |, - for none). Symbols match in their letter case.",
    ]
    for name, (kind, dimension, size, offset) in model.items():
        assert name in table_names or name in EXTRA_UNITS
        fields = [name, kind, dimension or "1", fraction_text(size), fraction_text(offset),
                  PREFIXED.get(name, "-"), "|".join(names_of[name]) or "-",
                  "|".join(MODEL_SYMBOLS.get(name, [])) or "-"]
        lines.append("\t".join(fields))
    return lines


# --- writing ---------------------------------------------------------------------------------

def temperature_code(name):
    code = ""
    for word in TEMPERATURE_WORDS:
        if word in name.lower():
            code = word
    return code


PROBLEMS = []


def records(table):
    lines = []
    for category, pairs in table.items():
        assert len(category) <= CATEGORY_WIDTH, category
        for a, b in pairs:
            directions = [(a, b)] if (a, b) in ONE_WAY else [(a, b), (b, a)]
            for source, target in directions:
                lines.append(record(category, source, target))
    return lines


def record(category, source, target):
    assert len(source) <= FROM_WIDTH and len(target) <= TO_WIDTH, (source, target)
    if len(source) + len(target) > LIST_WIDTH:
        PROBLEMS.append(f"{source} -> {target}: names too long for the list")
    assert source[0].isalpha() and source[0].isascii(), source
    source_quantity, source_size = UNITS[source]
    target_quantity, target_size = UNITS[target]
    assert source_quantity == target_quantity, (source, target)
    if source in TEMPERATURE:
        assert target in TEMPERATURE
        codes = temperature_code(source), temperature_code(target)
        assert all(codes) and codes[0] != codes[1], (source, target)
        text = "INTERNAL"
    else:
        exact = source_size / target_size
        text = factor_text(exact)
        error = abs(F(read_factor(text)) / exact - 1)
        back = factor_text(1 / exact)
        product = F(read_factor(text)) * F(read_factor(back))
        one_way = (source, target) in ONE_WAY
        if error > FACTOR_TOLERANCE or (not one_way and abs(product - 1) > PAIR_TOLERANCE):
            PROBLEMS.append(f"{source} -> {target}: {text} (and back {back})")
    line = source.ljust(FROM_WIDTH) + target.ljust(TO_WIDTH) + text.ljust(FACTOR_WIDTH) + category
    return line.rstrip()


def check_groups(name, lines):
    counts = {}
    for line in lines:
        letter = line[0].upper()
        counts[letter] = counts.get(letter, 0) + 1
    assert max(counts.values()) <= GROUP_LIMIT, (name, counts)
    keys = [line[:FROM_WIDTH + TO_WIDTH].upper() for line in lines]
    assert len(set(keys)) == len(keys), name


def main():
    """Writes the tables; with --check only tells whether the committed ones are current."""
    if sys.argv[1:] == ["--left-out"]:
        for a, b in sorted(set(LEFT_OUT)):
            print(f"{a} <-> {b}")
        for a, b in sorted(ONE_WAY):
            print(f"{a} -> {b} (one way: Tab turns it round)")
        return
    check = sys.argv[1:] == ["--check"]
    folder = Path(__file__).resolve().parent
    stale = []
    written = []
    for name, table in TABLES.items():
        lines = records(table)
        written.append(lines)
        check_groups(name, lines)
        if PROBLEMS:
            sys.exit("factors the field cannot hold closely enough:\n" + "\n".join(PROBLEMS))
        text = "\n".join(lines) + "\n"
        if check:
            if (folder / name).read_text(encoding="ascii") != text:
                stale.append(name)
            continue
        (folder / name).write_text(text, encoding="ascii")
        print(f"{name}: {len(lines)} conversions in {len(table)} categories", file=sys.stderr)
    text = "\n".join(symbol_lines(written)) + "\n"
    if check:
        if (folder / SYMBOL_FILE).read_text(encoding="ascii") != text:
            stale.append(SYMBOL_FILE)
    else:
        (folder / SYMBOL_FILE).write_text(text, encoding="ascii")
    text = "\n".join(model_lines()) + "\n"
    if check:
        if (folder / MODEL_FILE).read_text(encoding="ascii") != text:
            stale.append(MODEL_FILE)
    else:
        (folder / MODEL_FILE).write_text(text, encoding="ascii")
    if stale:
        sys.exit("not what make_tables.py writes: " + ", ".join(stale))


if __name__ == "__main__":
    main()
