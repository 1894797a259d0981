#!/usr/bin/env python3
"""Checks every factor of the shipped tables against GNU units.

Each unit name of the tables is given here as a GNU units expression, written from the units
database's own names, so the check does not share the tables' definitions. For every record the
ratio `units` prints (15 significant digits) must agree with the factor text to the last digit
the text holds; a factor in the repeating-digit form (3.333E-01 is one third) must agree to all
15 digits. Formula records (INTERNAL) are the temperature conversions, tested elsewhere.

Usage: check_against_units.py TABLE.dat...   (exit 0 when every factor agrees)
"""

from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal, ROUND_HALF_EVEN, localcontext
import subprocess
import sys

UNITS = {
    # length
    "metres": "m", "centimetres": "cm", "millimetres": "mm", "kilometres": "km",
    "micrometres": "micrometer", "nanometres": "nanometer", "angstroms": "angstrom",
    "inches": "inch", "feet": "ft", "yards": "yd", "miles (statute)": "mile",
    "nautical miles": "nauticalmile", "fathoms": "fathom", "chains (Gunter's)": "chain",
    "links (Gunter's)": "link", "furlongs": "furlong", "rods": "rod", "hands": "hand",
    "mils (thou, 0.001 inch)": "mil", "points (desktop, 1/72 in)": "computerpoint",
    "picas (desktop, 1/6 in)": "(inch/6)", "feet (US survey)": "surveyfoot",
    "miles (US survey)": "surveymile", "light-years": "lightyear", "petametres": "Pm",
    # The parsec is 648000/pi au by the IAU's definition; units takes au / tan(arcsec), which
    # parts from it in the eleventh digit.
    "parsecs": "(648000 au/pi)", "astronomical units": "au", "gigametres": "Gm",
    "light-seconds": "lightsecond",
    # area
    "square metres": "m^2", "square centimetres": "cm^2", "square millimetres": "mm^2",
    "square kilometres": "km^2", "hectares": "hectare", "ares": "are",
    "square inches": "inch^2", "square feet": "ft^2", "square yards": "yd^2", "acres": "acre",
    "square miles": "mile^2",
    # volume
    "cubic metres": "m^3", "litres": "l", "millilitres": "ml", "cubic centimetres": "cm^3",
    "cubic decimetres": "dm^3", "megalitres": "megaliter", "cubic inches": "inch^3",
    "cubic feet": "ft^3", "cubic yards": "yd^3", "gallons (US)": "usgallon",
    "quarts (US liquid)": "usquart", "pints (US liquid)": "uspint",
    "cups (US customary)": "uscup", "fluid ounces (US)": "usfloz",
    "tablespoons (US)": "ustablespoon", "teaspoons (US)": "usteaspoon",
    "gallons (imperial)": "brgallon", "quarts (imperial)": "brquart",
    "pints (imperial)": "brpint", "fluid ounces (imperial)": "brfloz",
    "barrels (US oil, 42 gal)": "barrel", "bushels (US, 2150.42 cu in)": "bushel",
    "acre-feet": "acrefoot", "cups (metric, 250 mL)": "(250 ml)",
    "cups (US legal, 240 mL)": "(240 ml)", "tablespoons (metric, 15 mL)": "(15 ml)",
    "teaspoons (metric, 5 mL)": "(5 ml)",
    # mass
    "kilograms": "kg", "grams": "g", "milligrams": "mg", "micrograms": "microgram",
    "tonnes (metric)": "tonne", "pounds (avoirdupois)": "lb", "ounces (avoirdupois)": "oz",
    "grains": "grain", "ounces (troy)": "troyounce", "pounds (troy)": "troypound",
    "pennyweights (troy)": "pennyweight", "stones": "stone", "tons (short, 2000 lb)": "shortton",
    "tons (long, 2240 lb)": "longton", "hundredweights (short, 100 lb)": "hundredweight",
    "hundredweights (long, 112 lb)": "brhundredweight", "carats (metric)": "metriccarat",
    "slugs": "slug", "sticks of butter (US, 1/4 lb)": "(lb/4)",
    # force
    "newtons": "N", "kilonewtons": "kN", "dynes": "dyne", "pounds-force": "lbf",
    "ounces-force": "(ounce force)", "kilograms-force": "kgf", "kips (1000 lbf)": "kip",
    "poundals": "poundal", "tons-force (short)": "(shortton force)",
    # pressure
    "pascals": "Pa", "kilopascals": "kPa", "megapascals": "MPa", "bars": "bar",
    "millibars": "millibar", "hectopascals": "hPa", "atmospheres (standard)": "atm",
    "torrs": "torr", "pounds per square inch": "psi", "pounds per square foot": "(lbf/ft^2)",
    "kips per square inch": "ksi", "millimetres of mercury": "mmHg",
    "inches of mercury": "inHg", "inches of water": "inH2O",
    "kilograms-force per sq cm": "(kgf/cm^2)",
    # energy
    "joules": "J", "kilojoules": "kJ", "megajoules": "MJ", "gigajoules": "GJ",
    "calories (thermochemical)": "calorie_th", "kilocalories (thermochemical)": "(1000 calorie_th)",
    "calories (IT)": "calorie_IT", "kilocalories (IT)": "(1000 calorie_IT)",
    "BTU (IT)": "btu_IT", "watt-hours": "(W hr)", "kilowatt-hours": "kWh",
    "foot-pounds-force": "(ft lbf)", "ergs": "erg", "therms (US)": "therm",
    "electronvolts": "eV", "attojoules": "aJ", "kiloelectronvolts": "keV",
    "megaelectronvolts": "MeV", "femtojoules": "fJ", "picojoules": "pJ",
    "tonnes of TNT": "(1e9 calorie_th)",
    # power
    "watts": "W", "kilowatts": "kW", "megawatts": "MW", "horsepower (mechanical)": "horsepower",
    "horsepower (metric)": "metrichorsepower", "horsepower (electrical)": "electrichorsepower",
    "BTU (IT) per hour": "(btu_IT/hr)", "tons of refrigeration": "tonrefrigeration",
    "kilocalories (IT) per hour": "(1000 calorie_IT/hr)",
    "foot-pounds-force per second": "(ft lbf/s)", "ergs per second": "(erg/s)",
    # speed
    "metres per second": "(m/s)", "kilometres per hour": "(km/hr)", "miles per hour": "mph",
    "knots": "knot", "feet per second": "(ft/s)", "feet per minute": "(ft/min)",
    "metres per minute": "(m/min)",
    # acceleration
    "metres per second squared": "(m/s^2)", "feet per second squared": "(ft/s^2)",
    "standard gravities (g)": "gravity", "cm per second squared": "(cm/s^2)",
    "km per hour per second": "(km/hr/s)",
    # density
    "kilograms per cubic metre": "(kg/m^3)", "grams per cubic centimetre": "(g/cm^3)",
    "kilograms per litre": "(kg/l)", "tonnes per cubic metre": "(tonne/m^3)",
    "pounds per cubic foot": "(lb/ft^3)", "pounds per cubic inch": "(lb/inch^3)",
    "pounds per gallon (US)": "(lb/usgallon)", "pounds per gallon (imperial)": "(lb/brgallon)",
    "ounces per cubic inch": "(oz/inch^3)",
    # flow
    "cubic metres per second": "(m^3/s)", "cubic metres per hour": "(m^3/hr)",
    "cubic metres per day": "(m^3/day)", "litres per second": "(l/s)",
    "litres per minute": "(l/min)", "gallons (US) per minute": "(usgallon/min)",
    "gallons (imperial) per minute": "(brgallon/min)", "cubic feet per minute": "(ft^3/min)",
    "cubic feet per second": "(ft^3/s)", "barrels (US oil) per day": "(barrel/day)",
    # torque
    "newton metres": "(N m)", "newton centimetres": "(N cm)", "pound-force feet": "(lbf ft)",
    "pound-force inches": "(lbf inch)", "ounce-force inches": "(ounce force inch)",
    "kilogram-force metres": "(kgf m)", "dyne centimetres": "(dyne cm)",
    # angle
    "degrees": "degree", "radians": "radian", "grads (gons)": "gon", "minutes of arc": "arcmin",
    "seconds of arc": "arcsec", "revolutions": "revolution",
    "mils (angular, 6400 per turn)": "(circle/6400)",
    # time
    "seconds": "s", "milliseconds": "ms", "minutes": "min", "hours": "hr", "days": "day",
    "weeks": "week", "fortnights": "fortnight", "years (Julian, 365.25 days)": "julianyear",
    "months (mean Gregorian)": "(gregorianyear/12)",
    # data
    "bits": "bit", "bytes": "byte", "kilobits": "kilobit", "megabits": "megabit",
    "gigabits": "gigabit", "kilobytes": "kilobyte", "megabytes": "megabyte",
    "gigabytes": "gigabyte", "terabytes": "terabyte", "kibibytes": "kibibyte",
    "mebibytes": "mebibyte", "gibibytes": "gibibyte", "tebibytes": "tebibyte",
    # fuel economy
    "miles per gallon (US)": "(mile/usgallon)", "miles per gallon (imperial)": "(mile/brgallon)",
    "kilometres per litre": "(km/l)",
    # frequency: a hertz is a turn a second (units counts the radian as 1)
    "hertz": "Hz", "kilohertz": "kHz", "megahertz": "MHz", "revolutions per minute": "(1/min)",
    "radians per second": "(radian/circle/s)",
    # electric charge
    "coulombs": "C", "ampere-hours": "Ah", "milliampere-hours": "mAh", "abcoulombs": "abcoulomb",
    "faradays (mole of electrons)": "faraday",
    # molar energy
    "kilojoules per mole": "(kJ/mol)", "kilocalories (th) per mole": "(1000 calorie_th/mol)",
    "electronvolts per particle": "(eV N_A)",
    # radiation
    "curies": "curie", "gigabecquerels": "GBq", "becquerels": "Bq", "megabecquerels": "MBq",
    "rads": "rad", "grays": "Gy", "centigrays": "cGy", "rems": "rem", "sieverts": "Sv",
    "millisieverts": "mSv", "roentgens": "roentgen", "millicoulombs per kilogram": "(mC/kg)",
    # viscosity
    "poises": "poise", "centipoises": "centipoise", "pascal seconds": "(Pa s)",
    "millipascal seconds": "(mPa s)", "stokes": "stokes", "centistokes": "centistokes",
    "square millimetres per second": "(mm^2/s)", "square centimetres per second": "(cm^2/s)",
    # magnetism: the oersted is 1000/4 pi A/m in the CGS system it belongs to; units derives
    # it from the measured mu0 of today's SI, a part in 1E10 away.
    "gauss": "gauss", "teslas": "T", "milliteslas": "mT", "maxwells": "maxwell",
    "webers": "Wb", "microwebers": "microweber", "oersteds": "((1000/(4 pi)) (A/m))",
    "amperes per metre": "(A/m)",
    # light
    "lux": "lux", "foot-candles": "footcandle", "phots": "phot",
    "candelas per square metre": "(cd/m^2)", "foot-lamberts": "footlambert", "stilbs": "stilb",
    # heat
    "BTU (IT) per pound": "(btu_IT/lb)", "kilojoules per kilogram": "(kJ/kg)",
    "BTU (IT) per pound degree F": "(btu_IT/(lb degF))", "kJ per kilogram kelvin": "(kJ/(kg K))",
    "BTU (IT) per hour foot degree F": "(btu_IT/(hr ft degF))",
    "watts per metre kelvin": "(W/(m K))",
    # temperature interval
    "kelvin steps (interval)": "K", "Rankine steps (interval)": "degR",
    "Celsius steps (interval)": "degC", "Fahrenheit steps (interval)": "degF",
}

DIGITS = 15  # what units prints at most


def factor_value(text):
    """The decimal a factor text stands for, to 40 digits: a mantissa ending in one character
    three times repeats it."""
    e = text.upper().find("E")
    if e >= 3 and text[e - 3] == text[e - 2] == text[e - 1]:
        text = text[:e] + text[e - 1] * 30 + text[e:]
        return Decimal(text), True
    return Decimal(text), False


def significant(text):
    mantissa = text.upper().split("E")[0].replace(".", "").lstrip("0")
    return len(mantissa)


def rounded(value, digits):
    with localcontext() as context:
        context.prec = digits
        context.rounding = ROUND_HALF_EVEN
        return +value


def ratio(source, target):
    result = subprocess.run(["units", "-t", "-d", str(DIGITS), UNITS[source], UNITS[target]],
                            capture_output=True, text=True)
    return result.stdout.strip(), result.stderr.strip()


def check(record):
    source, target, text = record
    printed, error = ratio(source, target)
    try:
        theirs = Decimal(printed)
    except ArithmeticError:
        return f"{source} -> {target}: units says {printed!r} {error}"
    ours, repeating = factor_value(text)
    digits = DIGITS if repeating else min(significant(text), DIGITS)
    if rounded(theirs, digits) == rounded(ours, digits):
        return None
    # units has rounded to 15 digits already: a tail of exactly 5 may round either way.
    tail = str(abs(theirs.normalize())).replace(".", "").lstrip("0")[digits:]
    if tail == "5" and abs(rounded(theirs, digits + 1) - ours) <= abs(theirs) * Decimal(10) ** (1 - digits):
        return None
    return f"{source} -> {target}: ours {text}, units {printed} ({digits} digits compared)"


def records(path):
    for line in open(path, encoding="ascii"):
        line = line.rstrip("\r\n")
        if not line.strip():
            continue
        source, target = line[0:35].strip(), line[35:70].strip()
        text = line[70:85].strip()
        if text != "INTERNAL":
            yield source, target, text


def main():
    unknown, wanted = set(), {}
    for path in sys.argv[1:]:
        for record in records(path):
            for name in record[:2]:
                if name not in UNITS:
                    unknown.add(name)
            wanted[record] = True
    if unknown:
        sys.exit("no units expression for: " + ", ".join(sorted(unknown)))
    with ThreadPoolExecutor(max_workers=8) as pool:
        problems = [p for p in pool.map(check, list(wanted)) if p]
    for problem in problems:
        print(problem)
    print(f"{len(wanted)} factors checked against GNU units, {len(problems)} disagree")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
