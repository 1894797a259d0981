// MIV: the unit conversion calculator.
int main() { return 0; }
