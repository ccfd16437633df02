installer:
test-installer:
installer-bench:
