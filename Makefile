# Thin front over CMake: `make run` plays the game, `make test` runs every test.
# Both first install what the machine lacks (scripts/install-deps).
PRESET ?= $(if $(CI),ci,default)

.PHONY: all deps configure build run test clean
all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/kubra

test: build
	ctest --preset $(PRESET)

clean:
	rm -rf build
