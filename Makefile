JOBS ?= $(shell nproc)

.PHONY: run test bench setup build build-clang package clean
setup:
	@bash tools/setup.sh

build: setup
	@cmake --build build -j$(JOBS)

run: build
	./build/centjes

# The tests run twice: built by gcc (build/, which make run uses too) and by clang, the
# browser build's compiler (build-clang/, where a warning is an error).
test: build build-clang
	cd build && ctest --output-on-failure -j$(JOBS)
	cd build-clang && ctest --output-on-failure -j$(JOBS)

build-clang: setup
	@[ -f build-clang/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-clang \
	  -DCMAKE_BUILD_TYPE=Release -DCENTJES_WERROR=ON >/dev/null
	@cmake --build build-clang -j$(JOBS)

bench: build
	@bash bench/run.sh

# The .deb of the game alone (no tests, no developer tools), built with Debian's hardening flags.
PKG_BUILD = build/package
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: setup
	@cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PKG_BUILD) -j$(JOBS) --target package
	@lintian --fail-on error $(PKG_BUILD)/centjes_*.deb
	@ls $(PKG_BUILD)/centjes_*.deb

clean:
	rm -rf build build-clang
